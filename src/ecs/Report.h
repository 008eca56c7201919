#pragma once

#include <string_view>

// Misuse the ECS survives (a Get of a component the entity lacks) is reported here, and asserts
// where asserts are on: debug and sanitizer builds.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZTR_ECS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZTR_ECS_CHECKED 1
#endif
#endif
#ifndef ZTR_ECS_CHECKED
#define ZTR_ECS_CHECKED 0
#endif

namespace ecs {

// Where report lines go. Process-wide, like the engine log the game points it at: worlds are
// made outside any runtime. Null restores the default, stderr.
using ReportSink = void (*)(std::string_view line);
void SetReportSink(ReportSink sink);

// Whether misuse stops the program (debug and sanitizer builds) after its report.
constexpr bool kMisuseIsFatal = ZTR_ECS_CHECKED != 0;

namespace detail {
void Report(std::string_view line);
}  // namespace detail

}  // namespace ecs
