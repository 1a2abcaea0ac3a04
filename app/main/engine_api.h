// The plain C interface through which a host program drives the application
// library. Host programs see nothing else of it.
#pragma once

#if defined(_WIN32)
#define FENWA_ENGINE_API extern "C" __declspec(dllexport)
#else
#define FENWA_ENGINE_API extern "C" __attribute__((visibility("default")))
#endif

// Version of this interface; a host refuses a library whose version differs.
#define FENWA_ENGINE_ABI_VERSION 1

FENWA_ENGINE_API int fenwa_engine_abi_version(void);
