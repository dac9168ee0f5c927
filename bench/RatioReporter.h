#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The usual console table, with each figure's wall and CPU time kept for the
// ratios printed after it: the median with --benchmark_repetitions, else the
// one run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double wall = 0;
        double cpu = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            const Times times { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
            if (run.run_type == Run::RT_Iteration && !m_medians.count(name))
                m_times[name] = times;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians.insert(name);
                m_times[name] = times;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Both figures, or nothing when one is missing or the reference took no
    // time.
    std::optional<std::pair<Times, Times>> figures(const std::string& figure, const std::string& reference) const
    {
        const auto f = m_times.find(figure);
        const auto r = m_times.find(reference);
        if (f == m_times.end() || r == m_times.end() || r->second.wall <= 0 || r->second.cpu <= 0)
            return std::nullopt;
        return std::pair { f->second, r->second };
    }

private:
    std::map<std::string, Times> m_times;
    std::set<std::string> m_medians;
};
