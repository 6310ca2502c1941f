# System packages (Debian) the framework calls.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
if(YBUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(YBUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
