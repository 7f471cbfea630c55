# SPDX-License-Identifier: GPL-3.0-or-later
"""The compiled part of the package, vorselin._vorselin, built by the project's CMake (only the
core and the module), and the version read from CMake's project(): both written once."""

import os
import re
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = Path(__file__).resolve().parent.parent


def project_version() -> str:
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(Vorselin VERSION ([0-9.]+)", text)
    if found is None:
        raise RuntimeError("no project(Vorselin VERSION ...) in CMakeLists.txt")
    return found.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        build = Path(self.build_temp).resolve() / "cmake"
        target = Path(self.get_ext_fullpath(ext.name)).resolve()
        # For the python3 that runs pip: its headers, its extension suffix.
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        f"-DPython3_EXECUTABLE={sys.executable}", "-DVORSELIN_BUILD_APP=OFF",
                        "-DVORSELIN_BUILD_CLI=OFF", "-DVORSELIN_BUILD_TESTS=OFF",
                        *os.environ.get("VORSELIN_CMAKE_ARGS", "").split()], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(os.cpu_count() or 1, 6)))
        subprocess.run(["cmake", "--build", str(build), "--target", "vorselin_python", "-j", jobs],
                       check=True)
        built = next((build / "python" / "vorselin").glob("_vorselin*.so"))
        target.parent.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built), str(target))


# VORSELIN_PYTHON_BUILD: a folder for what the build writes, instead of build/ and the
# egg-info beside this file.
work = os.environ.get("VORSELIN_PYTHON_BUILD")
options = {"build": {"build_base": work}, "egg_info": {"egg_base": work}} if work else {}
setup(version=project_version(), ext_modules=[Extension("vorselin._vorselin", sources=[])],
      cmdclass={"build_ext": CMakeBuild}, options=options)
