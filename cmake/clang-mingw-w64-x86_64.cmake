# Cross-compiles the Windows side with clang and lld instead of GCC, against the same MinGW-w64
# headers, libraries and GCC's libstdc++ (posix thread model) from Debian's packages. A second
# compiler's warnings and errors on the same code.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Debian names GCC's folder "12-posix", which clang does not recognise as a GCC installation, so
# its C++ headers and libraries are named here.
file(GLOB NUBERIKA_MINGW_GCC_DIRS /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
list(SORT NUBERIKA_MINGW_GCC_DIRS COMPARE NATURAL)
list(GET NUBERIKA_MINGW_GCC_DIRS -1 NUBERIKA_MINGW_GCC_DIR)
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${NUBERIKA_MINGW_GCC_DIR}/include/c++ \
-isystem ${NUBERIKA_MINGW_GCC_DIR}/include/c++/x86_64-w64-mingw32 \
-isystem ${NUBERIKA_MINGW_GCC_DIR}/include/c++/backward")
# -nostdinc++ is a compile flag that CMake also hands the link.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=lld -pthread -L${NUBERIKA_MINGW_GCC_DIR} -Wno-unused-command-line-argument")
