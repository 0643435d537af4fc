// Framework core figures: the event bus and the scheduler against plain loops
// doing the same calls, XXTEA throughput, and loading a large table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/events/vt_event_manager.h"
#include "framework/schedule/vt_schedule.h"
#include "framework/storage/vt_encrypt.h"
#include "framework/tables/vt_cfg_templates.h"

using namespace Vantor;

namespace {

// ---- event bus -------------------------------------------------------------------

struct Listener {
    long hits = 0;
    void onEvent(const std::string&, const VTEventArgs& args) { hits += args.Length(); }
};

void BM_ExecuteEvent1000(benchmark::State& state) {
    VTEventManager bus;
    std::vector<Listener> listeners(1000);
    for (auto& l : listeners)
        bus.AddEvent(
            "E_Bench", [&l](const std::string& tag, const VTEventArgs& a) { l.onEvent(tag, a); },
            &l);
    const std::string tag = "E_Bench";
    const VTEventArgs args{1};
    for (auto _ : state) bus.ExecuteEvent(tag, args);
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_ExecuteEvent1000)->Repetitions(5);

void BM_PlainFunctions1000(benchmark::State& state) {
    std::vector<Listener> listeners(1000);
    std::vector<std::function<void(const std::string&, const VTEventArgs&)>> fns;
    for (auto& l : listeners)
        fns.emplace_back([&l](const std::string& tag, const VTEventArgs& a) { l.onEvent(tag, a); });
    const std::string tag = "E_Bench";
    const VTEventArgs args{1};
    for (auto _ : state)
        for (size_t i = fns.size(); i-- > 0;) fns[i](tag, args);
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_PlainFunctions1000)->Repetitions(5);

// ---- scheduler ---------------------------------------------------------------------

struct Ticker {
    float total = 0;
    void tick(float dlt) { total += dlt; }
};

void BM_ScheduleUpdate10000(benchmark::State& state) {
    VTSchedule schedule;
    std::vector<Ticker> tickers(10000);
    for (auto& t : tickers)
        schedule.AddScheduleEntry(VTLoopHandler::Bind<&Ticker::tick>(&t), &t, false);
    schedule.Update(0);  // the one sort after the additions
    for (auto _ : state) schedule.Update(1.0f / 60);
    benchmark::DoNotOptimize(tickers[0].total);
}
BENCHMARK(BM_ScheduleUpdate10000)->Repetitions(5);

void BM_PlainSchedule10000(benchmark::State& state) {
    std::vector<Ticker> tickers(10000);
    std::vector<std::function<void(float)>> fns;
    for (auto& t : tickers) fns.emplace_back([&t](float d) { t.tick(d); });
    for (auto _ : state)
        for (size_t i = fns.size(); i-- > 0;) fns[i](1.0f / 60);
    benchmark::DoNotOptimize(tickers[0].total);
}
BENCHMARK(BM_PlainSchedule10000)->Repetitions(5);

// ---- XXTEA ---------------------------------------------------------------------------

VTBytes payload(size_t n) {
    VTBytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return b;
}

void BM_XxteaEncrypt(benchmark::State& state) {
    const VTBytes data = payload(static_cast<size_t>(state.range(0)));
    const VTBytes key = VTEncrypt::Utf8::GetBytes("com.vantor.tesk");
    for (auto _ : state) benchmark::DoNotOptimize(VTEncrypt::Encrypt(data, key));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_XxteaEncrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

void BM_XxteaDecrypt(benchmark::State& state) {
    const VTBytes key = VTEncrypt::Utf8::GetBytes("com.vantor.tesk");
    const VTBytes cipher = VTEncrypt::Encrypt(payload(static_cast<size_t>(state.range(0))), key);
    for (auto _ : state) benchmark::DoNotOptimize(VTEncrypt::Decrypt(cipher, key));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_XxteaDecrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

// ---- tables ----------------------------------------------------------------------------

struct RowVo : ITabItemWith1Key<int> {
    int ID = 0;
    std::string Name;
    std::vector<int> Items;
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    static void Columns(VTTabColumns<RowVo>& c) {
        c.Col("ID", &RowVo::ID)
            .Col("Name", &RowVo::Name)
            .Col("Items", &RowVo::Items)
            .Col("LangTxt", &RowVo::LangTxt);
    }
};
class RowMgr : public CCfg1KeyMgrTemplate<RowMgr, int, RowVo> {};

void BM_LoadTable5000(benchmark::State& state) {
    std::string text = "[";
    for (int i = 0; i < 5000; ++i) {
        if (i) text += ",\n";
        text +=
            R"({"ID": )" + std::to_string(i) + R"(, "Name": "item)" + std::to_string(i) +
            R"(", "Items": [1, 2, 3], "LangTxt": {"en": "Item", "zh-cn": "物品", "jp": "アイテム"}})";
    }
    text += "]";
    const eng::TextAsset asset{"Configs/Bench", text};
    for (auto _ : state) {
        RowMgr mgr;
        if (!mgr.Init(&asset)) state.SkipWithError("table did not load");
        benchmark::DoNotOptimize(mgr.ItemTable().size());
    }
}
BENCHMARK(BM_LoadTable5000)->Unit(benchmark::kMillisecond);

// Keeps every run's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions: the machine is shared, and one lucky or
    // unlucky run should not decide the ratio.
    double median(const std::string& name) const {
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* name, const char* a, const char* b) {
        const double ta = reporter.median(a), tb = reporter.median(b);
        if (ta <= 0 || tb <= 0) return;
        std::printf("ratio %s %.2f\n", name, ta / tb);
    };
    ratio("execute_event_1000_vs_plain_loop", "BM_ExecuteEvent1000", "BM_PlainFunctions1000");
    ratio("schedule_update_10000_vs_plain_loop", "BM_ScheduleUpdate10000", "BM_PlainSchedule10000");
    benchmark::Shutdown();
    return 0;
}
