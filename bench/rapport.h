#pragma once
// A console reporter that also keeps each benchmark's time per iteration,
// so a benchmark program can print its ratios at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Rapport : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> temps, tempsCpu;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean") {
        temps[r.run_name.function_name] = r.GetAdjustedRealTime();
        tempsCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
};
