// A reporter of Google Benchmark that keeps every result's CPU time per iteration, by name, for
// the ratios the benchmarks print (CPU time, so that other programs on the machine do not count).
// With repetitions, the median is kept.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velkaron::bench {

class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;  // in the run's time unit (ns)
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") ns[r.run_name.str()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace velkaron::bench
