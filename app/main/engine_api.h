// The plain C interface through which a host program drives the application
// library. Host programs see nothing else of it: they load the library at run
// time, look these functions up by name and link against nothing of it.
//
// Conventions:
// - Every function is called on the thread that created the view controller
//   (the host's main thread), and every callback arrives on that thread from
//   the host's own message loop. Nothing here is thread-safe.
// - Texts are UTF-8 and NUL-terminated. The library copies what it keeps; the
//   caller keeps ownership of what it passes in.
// - Native handles are passed as uintptr_t: an HWND on Windows, an X11 or
//   Wayland window id (as the toolkit names it) elsewhere.
// - Objects handed out by the library belong to it unless a function says
//   the caller must release them.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define FENWA_ENGINE_EXPORT __declspec(dllexport)
#else
#define FENWA_ENGINE_EXPORT __attribute__((visibility("default")))
#endif
#ifdef __cplusplus
#define FENWA_ENGINE_API extern "C" FENWA_ENGINE_EXPORT
#else
#define FENWA_ENGINE_API FENWA_ENGINE_EXPORT
#endif

// Version of this interface; a host refuses a library whose version differs.
#define FENWA_ENGINE_ABI_VERSION 1

// What the engine is started with. All paths are absolute.
typedef struct FenwaEngineProject {
    const char *assets_path;   // the engine's asset directory
    const char *icu_data_path; // the ICU data file (icudtl.dat)
    const char *app_code_path; // the application code file
    int argc;                  // entry-point arguments, without the program name
    const char *const *argv;   // argc UTF-8 texts (an unconvertible one is "")
} FenwaEngineProject;

typedef struct FenwaViewController FenwaViewController; // owns the engine and its view
typedef struct FenwaEngine FenwaEngine;
typedef struct FenwaView FenwaView;
typedef struct FenwaPluginRegistrar FenwaPluginRegistrar;
typedef struct FenwaMethodReply FenwaMethodReply; // the answer slot of one method call

// Called once, after the engine has presented its next frame.
typedef void (*FenwaFrameCallback)(void *user_data);

// A native plug-in's handler for the method calls that the application makes
// on one channel. `method` is the method name, `arguments_json` the call's
// argument as a JSON text ("null" when there is none). The handler answers
// through `reply` exactly once with one of the fenwa_method_reply_* functions,
// either before it returns or later on the same thread; the reply object
// stays valid until answered. Replies still open when the engine is destroyed
// are dropped.
typedef void (*FenwaMethodHandler)(const char *method, const char *arguments_json,
                                   FenwaMethodReply *reply, void *user_data);

// Called when the engine that a registrar belongs to is destroyed, so that a
// plug-in can free what it set up at registration.
typedef void (*FenwaReleaseCallback)(void *user_data);

// ---- Library-wide functions (usable before any engine exists) ----

// The interface version the library implements (FENWA_ENGINE_ABI_VERSION).
FENWA_ENGINE_API int fenwa_engine_abi_version(void);

// Re-attaches the library's diagnostic output to the process's standard
// output and error after the host opened or reopened a console.
FENWA_ENGINE_API void fenwa_engine_resync_output_streams(void);

// DPI of the monitor nearest to the screen point (x, y), in dots per inch
// (96 means 100 % scaling). Returns 96 when it cannot be determined.
FENWA_ENGINE_API unsigned int fenwa_engine_monitor_dpi(int x, int y);

// ---- View controller, engine, view ----

// Creates and starts the engine for `project` with a view of width × height
// physical pixels. When `parent_window` is not 0 the view is created as a
// child window of it; 0 gives the view a top-level window of its own.
// Returns NULL when nothing could be created. The controller may exist with
// no engine or no view (see the getters below); the host then gives up.
FENWA_ENGINE_API FenwaViewController *
fenwa_view_controller_create(int width, int height, uintptr_t parent_window,
                             const FenwaEngineProject *project);

// Shuts the engine down and destroys the view, the registrars and the
// controller. Accepts NULL.
FENWA_ENGINE_API void fenwa_view_controller_destroy(FenwaViewController *controller);

// The running engine, or NULL when it failed to start.
FENWA_ENGINE_API FenwaEngine *fenwa_view_controller_get_engine(FenwaViewController *controller);

// The engine's view, or NULL when it could not be created.
FENWA_ENGINE_API FenwaView *fenwa_view_controller_get_view(FenwaViewController *controller);

// The view's native window handle.
FENWA_ENGINE_API uintptr_t fenwa_view_get_native_window(FenwaView *view);

// Schedules a frame even if nothing changed, so that a first frame comes.
FENWA_ENGINE_API void fenwa_view_force_redraw(FenwaView *view);

// Asks for `callback` once after the next frame has been presented. A later
// call replaces a callback that has not run yet.
FENWA_ENGINE_API void fenwa_engine_set_next_frame_callback(FenwaEngine *engine,
                                                           FenwaFrameCallback callback,
                                                           void *user_data);

// Offers a message of the host's top-level window to the engine before the
// host handles it. Returns non-zero when the engine handled it; `*result` is
// then the message's result and the host must not handle it any further.
FENWA_ENGINE_API int fenwa_engine_handle_top_level_window_message(FenwaEngine *engine,
                                                                  uintptr_t window,
                                                                  unsigned int message,
                                                                  uintptr_t wparam, intptr_t lparam,
                                                                  intptr_t *result);

// Re-reads the system's installed fonts (after the system reported a change).
FENWA_ENGINE_API void fenwa_engine_reload_system_fonts(FenwaEngine *engine);

// ---- Native plug-ins ----

// The registrar for the plug-in registered under `plugin_name`; the same name
// gives the same registrar. NULL when the engine is NULL or the name empty.
FENWA_ENGINE_API FenwaPluginRegistrar *fenwa_engine_get_plugin_registrar(FenwaEngine *engine,
                                                                         const char *plugin_name);

// The view that the registrar's engine draws into, for plug-ins that act on
// the window around it.
FENWA_ENGINE_API FenwaView *fenwa_plugin_registrar_get_view(FenwaPluginRegistrar *registrar);

// Sets (or, with a NULL handler, removes) the handler of the method calls
// that the application makes on `channel`. One handler per channel name; a
// later call replaces the earlier handler.
FENWA_ENGINE_API void fenwa_plugin_registrar_set_method_handler(FenwaPluginRegistrar *registrar,
                                                                const char *channel,
                                                                FenwaMethodHandler handler,
                                                                void *user_data);

// Asks for `callback` with `user_data` when the registrar's engine is
// destroyed. A later call replaces the earlier callback.
FENWA_ENGINE_API void fenwa_plugin_registrar_set_release_callback(FenwaPluginRegistrar *registrar,
                                                                  FenwaReleaseCallback callback,
                                                                  void *user_data);

// Answers a method call with a result value, given as a JSON text (NULL
// stands for null).
FENWA_ENGINE_API void fenwa_method_reply_success(FenwaMethodReply *reply, const char *result_json);

// Answers a method call with an error: a short machine-readable code and a
// message for diagnostics (either may be NULL).
FENWA_ENGINE_API void fenwa_method_reply_error(FenwaMethodReply *reply, const char *code,
                                               const char *message);

// Answers a method call as unknown to this plug-in.
FENWA_ENGINE_API void fenwa_method_reply_not_implemented(FenwaMethodReply *reply);
