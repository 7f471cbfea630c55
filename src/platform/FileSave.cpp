// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#include "platform/FileSave.h"

namespace vorselin::platform {

// The same on every system: the system's own file holds how a save is done.
bool SaveBytes(const QString& path, std::string_view bytes, QString& error) {
    FileSave file(path);
    if (file.Open(FileSave::Fifo::NoWait) && file.Write(bytes) && file.Commit()) {
        return true;
    }
    error = file.Error();
    return false;
}

} // namespace vorselin::platform
