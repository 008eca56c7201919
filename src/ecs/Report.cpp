/*
 * Sends report lines through one process-wide sink, never null because passing null restores the
 * stderr printer.
 */
#include "ecs/Report.h"

#include <cstdio>
#include <string>

namespace ecs {

namespace {

void ToStderr(std::string_view line) {
  // A string_view need not be null-terminated, so the precision bounds the read.
  std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(line.size()), line.data());
}

ReportSink g_sink = &ToStderr;

}  // namespace

void SetReportSink(ReportSink sink) {
  g_sink = sink ? sink : &ToStderr;
}

namespace detail {
void Report(std::string_view line) {
  g_sink(line);
}
}  // namespace detail

}  // namespace ecs
