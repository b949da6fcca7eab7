#pragma once

// This build's folders. CMake writes them into a file of their own, so the
// benchmarks' sources compile the same in every clone and hit the compiler cache.
namespace twbench {

extern const char kSourceTree[];
extern const char kBuiltResources[];

} // namespace twbench
