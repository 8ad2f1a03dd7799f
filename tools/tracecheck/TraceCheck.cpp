// TraceCheck.cpp — see TraceCheck.h.
#include "tools/tracecheck/TraceCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

namespace pellowin::tracecheck {

namespace {

using json = nlohmann::json;

// Reads a trace line by line into a report, then judges the totals. Each line is checked for shape
// and order before its event is sorted by kind into scene visits, touch readiness, launches or
// skeleton loads. Readiness and scene counts can be judged only after the last line, once the
// tracker has closed a stretch still open. The trailing space in this suffix is part of the match.
constexpr const char* kLoadSuffix = " Created From File ";
constexpr int kMaxReportedLines = 5;   // enough to find the spot, not a flood

std::string where(uint64_t line) { return "line " + std::to_string(line) + ": "; }

// Stretches of engine time in which the screen's layer took no touch.
class InputOffTracker {
public:
    void observe(double t, bool touchOn) {
        // Repeated off events keep the first start: off at 3, off again at 5 and on at 9 make one
        // stretch of 6 seconds from 3.
        if (!touchOn && !offSince_) offSince_ = t;
        if (touchOn && offSince_) close(t);
        seen_ = true;
    }
    void finish(double t) {
        // A trace that ends with touch off still counts that stretch, up to the latest time seen.
        if (offSince_) close(t);
    }
    bool seen() const { return seen_; }
    double longest() const { return longest_; }
    double longestFrom() const { return longestFrom_; }

private:
    void close(double t) {
        // The strict comparison keeps the earlier of two equally long stretches.
        if (t - *offSince_ > longest_) {
            longest_ = t - *offSince_;
            longestFrom_ = *offSince_;
        }
        offSince_.reset();
    }
    std::optional<double> offSince_;
    double longest_ = 0, longestFrom_ = 0;
    bool seen_ = false;
};

class TraceReader {
public:
    TraceReader(TraceReport& report) : report_(report) {}

    void line(const std::string& text) {
        ++report_.lines;
        if (text.empty()) return fail("empty line");
        // Parsing is set not to throw; bad text comes back as a discarded value and becomes a
        // failure.
        json e = json::parse(text, nullptr, false);
        if (e.is_discarded() || !e.is_object()) return fail("not a JSON object");
        if (!e.contains("t") || !e["t"].is_number()) return fail("no number t");
        if (!e.contains("frame") || !e["frame"].is_number_unsigned()) return fail("no integer frame");
        if (!e.contains("ev") || !e["ev"].is_string()) return fail("no string ev");
        const double t = e["t"].get<double>();
        const uint64_t frame = e["frame"].get<uint64_t>();
        // The small allowance absorbs rounding in the written times. A step back is reported, but
        // the event is still counted.
        if (t + 1e-9 < report_.lastTime) fail("t goes back");
        if (frame < report_.lastFrame) fail("frame goes back");
        // The highest value is kept, so with times 5, 3, 4 both 3 and 4 are reported as going
        // back.
        report_.lastTime = std::max(report_.lastTime, t);
        report_.lastFrame = std::max(report_.lastFrame, frame);
        event(e, t);
    }

    void finish() { input_.finish(report_.lastTime); }
    const InputOffTracker& input() const { return input_; }

private:
    void event(const json& e, double t) {
        const std::string ev = e["ev"].get<std::string>();
        // Either the layer or a menu taking touches counts as input being on.
        if (ev == "scene") report_.sceneVisits[e.value("name", "")] += 1;
        else if (ev == "input-state") input_.observe(t, e.value("touch", false) || e.value("menu", false));
        else if (ev == "store") store(e);
        else if (ev == "log") log(e.value("text", ""));
    }

    void store(const json& e) {
        if (e.value("op", "") != "set" || e.value("key", "") != "SpineResetData") return;
        const json& v = e.contains("value") ? e["value"] : json();
        // The launch value is accepted as a number or as the text "1000".
        const bool isLaunchValue = (v.is_number() && v.get<double>() == 1000) || v == "1000";
        if (!isLaunchValue) return;
        report_.launches += 1;
        // Each launch starts the list afresh, so at the end it holds the loads since the last one.
        // If no launch is seen, it holds them all.
        report_.skeletonLoads.clear();
    }

    void log(const std::string& text) {
        const std::string suffix = kLoadSuffix;
        // The size test comes first, since the subtraction would wrap around for a shorter text.
        if (text.size() < suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
            return;
        report_.skeletonLoads.push_back(text.substr(0, text.size() - suffix.size()));
    }

    void fail(const std::string& why) {
        // Counting goes on past the limit, but only the first five messages are kept, which is
        // enough to make ok() false.
        if (++badLines_ <= kMaxReportedLines) report_.failures.push_back(where(report_.lines) + why);
    }

    TraceReport& report_;
    InputOffTracker input_;
    int badLines_ = 0;
};

void checkScenes(TraceReport& report, const TraceCheckOptions& options) {
    for (const std::string& name : options.expectedScenes) {
        // Uses find because indexing would add unvisited scenes to the reported map.
        const auto found = report.sceneVisits.find(name);
        const int visits = found == report.sceneVisits.end() ? 0 : found->second;
        if (visits < options.minVisits)
            report.failures.push_back("scene " + name + " running " + std::to_string(visits) +
                                      " time(s), expected at least " + std::to_string(options.minVisits));
    }
}

}  // namespace

TraceReport checkTrace(const std::string& path, const TraceCheckOptions& options) {
    TraceReport report;
    std::ifstream file(path);
    if (!file) {
        report.failures.push_back("cannot read trace " + path);
        return report;
    }
    TraceReader reader(report);
    std::string text;
    while (std::getline(file, text)) reader.line(text);
    reader.finish();
    if (report.lines == 0) report.failures.push_back("empty trace");

    report.longestInputOff = reader.input().longest();
    report.longestInputOffFrom = reader.input().longestFrom();
    // Without this test a trace with no such events would show a longest stretch of 0 and pass.
    if (!reader.input().seen()) report.failures.push_back("no input-state events in the trace");
    else if (report.longestInputOff > options.maxInputOffSeconds + 1e-6)
        report.failures.push_back("input off for " + std::to_string(report.longestInputOff) +
                                  " s of engine time from t=" + std::to_string(report.longestInputOffFrom));
    checkScenes(report, options);
    return report;
}

}  // namespace pellowin::tracecheck
