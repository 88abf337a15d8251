// VEXORA_API marks what the engine and the comparison offer to code outside them. Built as
// shared libraries, they compile with hidden symbols by default, so only what carries this
// mark is exported; built as static libraries the mark changes nothing.
#pragma once

#if __cplusplus < 202002L
#error "Vexora's headers need C++20 or newer (for example -std=c++20)"
#endif

#if defined(_WIN32)
#if defined(VEXORA_SHARED) && defined(VEXORA_BUILDING)
#define VEXORA_API __declspec(dllexport)
#elif defined(VEXORA_SHARED)
#define VEXORA_API __declspec(dllimport)
#else
#define VEXORA_API
#endif
#else
#define VEXORA_API __attribute__((visibility("default")))
#endif
