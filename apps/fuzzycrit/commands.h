// fuzzycrit's subcommands and the exit statuses that scripts rely on.
#pragma once

#include "apps/fuzzycrit/options.h"

namespace fz::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // an input the system refuses, with its message
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailure = 3;  // a failure the system reported

// Each returns the exit status; a UsageError or an AppError may leave it.
int runCode(const Options& options);
int runDegree(const Options& options);
int runCompute(const Options& options);
int runStats(const Options& options);
int runMeta(const Options& options);
int runPreview(const Options& options);

}  // namespace fz::cli
