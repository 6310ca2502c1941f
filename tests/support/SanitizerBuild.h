#pragma once

// Which sanitizer a test program is compiled for: Y_ADDRESS_SANITIZER and
// Y_THREAD_SANITIZER are 1 or 0. GCC announces a sanitizer with
// __SANITIZE_ADDRESS__ / __SANITIZE_THREAD__, clang only through
// __has_feature, so code that steps aside for a sanitizer asks here.
#if defined(__SANITIZE_ADDRESS__)
#define Y_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Y_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef Y_ADDRESS_SANITIZER
#define Y_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define Y_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define Y_THREAD_SANITIZER 1
#endif
#endif
#ifndef Y_THREAD_SANITIZER
#define Y_THREAD_SANITIZER 0
#endif
