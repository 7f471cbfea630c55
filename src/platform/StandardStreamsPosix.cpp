// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/StandardStreams.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>

namespace vorselin::platform {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

unsigned OpenClosedStandardDescriptors(bool& ok) {
    ok = true;
    unsigned closed = 0;
    // Ascending order matters: once the lower descriptors are in use, open returns the one being
    // looked at.
    for (int fd = 0; fd <= 2; ++fd) {
        // EBADF alone means closed; any other failure leaves the descriptor as it is.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Standard input and standard error closed give 1 + 4 = 5.
        closed |= 1u << fd;
        // The lowest free descriptor: this one.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) {
            ok = false;
        }
    }
    return closed;
}

bool InputWaiting(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    // The zero timeout makes poll return at once. It also reports a hang-up or an error unasked,
    // so those count as waiting.
    return ::poll(&waiting, 1, 0) == 1;
}

} // namespace vorselin::platform
