# System packages (Debian) the framework calls.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# TLS with certificate checks for the HTTPS client.
find_package(OpenSSL REQUIRED)
# OpenGL through GLX (libglvnd), GLU for error texts, GLEW for the entry
# points beyond OpenGL 1.1, and Xlib for the GLX contexts.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(GLEW REQUIRED)
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLAC REQUIRED IMPORTED_TARGET flac)
pkg_check_modules(MAD REQUIRED IMPORTED_TARGET mad)
if(YBUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(YBUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
