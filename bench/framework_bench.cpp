// Framework core figures: the event bus and the scheduler against plain loops
// doing the same calls, XXTEA throughput, and loading a large table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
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
    // Sized once and never grown, because the lambdas and the owner pointers hold the addresses of
    // its elements.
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

// Uses the same kind of lambdas and the same arguments as the bus benchmark but calls them
// directly, so the difference is the cost of the bus.
void BM_PlainFunctions1000(benchmark::State& state) {
    std::vector<Listener> listeners(1000);
    std::vector<std::function<void(const std::string&, const VTEventArgs&)>> fns;
    for (auto& l : listeners)
        fns.emplace_back([&l](const std::string& tag, const VTEventArgs& a) { l.onEvent(tag, a); });
    const std::string tag = "E_Bench";
    const VTEventArgs args{1};
    // Walks from last to first. The test reads the index before it is lowered, so the unsigned
    // value never indexes out of range: a size of 3 gives 2, 1, 0.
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

// Makes the same tick calls through std::function without a scheduler; main divides the two
// medians.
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

// The yardstick: XXTEA as its authors published it, on words copied straight
// from the buffer (a little-endian host), with the same length word.
namespace portable {

// Reads y, z, sum, p, e and key from the function that uses it, so those names are part of its
// contract. Shifts bind tighter than ^, which makes the first group (z >> 5) ^ (y << 2).
#define PORTABLE_MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))

// Works in place on n words, and the sign of n picks the direction: above 1 encrypts, below -1
// decrypts -n words, and -1, 0 and 1 leave the data unchanged. Each word is mixed with its two
// neighbours, the ends being joined into a ring.
void btea(std::uint32_t* v, int n, const std::uint32_t key[4]) {
    std::uint32_t y, z, sum;
    unsigned p, rounds, e;
    if (n > 1) {
        // Short data gets more rounds: 2 words take 32, 17 words take 9, and more than 52 words
        // take the minimum of 6.
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do {
            sum += 0x9E3779B9u;
            e = (sum >> 2) & 3;
            // p leaves this loop as n - 1 and the macro still uses it for the last word, whose
            // right neighbour is v[0], already changed in this round.
            for (p = 0; p < static_cast<unsigned>(n - 1); p++) {
                y = v[p + 1];
                z = v[p] += PORTABLE_MX;
            }
            y = v[0];
            z = v[n - 1] += PORTABLE_MX;
        } while (--rounds);
    } else if (n < -1) {
        n = -n;
        rounds = 6 + 52 / n;
        // Starts from the sum that encryption ended with, modulo 2^32, and goes through the words
        // backwards, so every step is undone with the neighbours it was made with.
        sum = rounds * 0x9E3779B9u;
        y = v[0];
        do {
            e = (sum >> 2) & 3;
            for (p = static_cast<unsigned>(n - 1); p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= PORTABLE_MX;
            }
            z = v[n - 1];
            y = v[0] -= PORTABLE_MX;
            sum -= 0x9E3779B9u;
        } while (--rounds);
    }
}
#undef PORTABLE_MX

// Takes the first 16 bytes and fills a shorter key up with zero bytes; the 15 bytes of benchKey
// get one.
void keyOf(const VTBytes& keyBytes, std::uint32_t key[4]) {
    std::uint8_t fixed[16] = {};
    std::memcpy(fixed, keyBytes.data(), std::min<size_t>(16, keyBytes.size()));
    std::memcpy(key, fixed, 16);
}

VTBytes encrypt(const VTBytes& data, const VTBytes& keyBytes) {
    if (data.empty()) return data;
    std::uint32_t key[4];
    keyOf(keyBytes, key);
    // Rounds up to whole words. The zeroed vector supplies the padding and one extra word holds
    // the byte length, so 5 bytes become 2 + 1 words, or 12 bytes out. Even a single byte gives
    // two words, the fewest that btea changes.
    const size_t n = data.size() / 4 + (data.size() % 4 != 0);
    std::vector<std::uint32_t> v(n + 1, 0);
    std::memcpy(v.data(), data.data(), data.size());
    v[n] = static_cast<std::uint32_t>(data.size());
    btea(v.data(), static_cast<int>(v.size()), key);
    VTBytes out(v.size() * 4);
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

std::optional<VTBytes> decrypt(const VTBytes& data, const VTBytes& keyBytes) {
    if (data.empty()) return data;
    std::uint32_t key[4];
    keyOf(keyBytes, key);
    std::vector<std::uint32_t> v(data.size() / 4 + (data.size() % 4 != 0), 0);
    std::memcpy(v.data(), data.data(), data.size());
    btea(v.data(), -static_cast<int>(v.size()), key);
    const size_t m = v.size() * 4, length = v.back();
    // The length has to leave room for its own word and at most 3 padding bytes: with 12 bytes in
    // all, 5 to 8 pass. Written as additions because a subtraction could wrap below zero in
    // unsigned arithmetic.
    if (length + 7 < m || length + 4 > m) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(v.data());
    return VTBytes(bytes, bytes + length);
}

}  // namespace portable

// Repeatable test bytes: each value is cut to 8 bits, so b[2] is 269 - 256 = 13.
VTBytes payload(size_t n) {
    VTBytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return b;
}

const VTBytes& benchKey() {
    static const VTBytes key = VTEncrypt::Utf8::GetBytes("com.vantor.tesk");
    return key;
}

// Compares the given cipher with VTEncrypt once, before the timing starts. A difference marks the
// run as failed, and the loop below then makes no iterations.
template <class Fn>
void xxteaEncrypt(benchmark::State& state, Fn&& encrypt) {
    const VTBytes data = payload(static_cast<size_t>(state.range(0)));
    if (encrypt(data, benchKey()) != VTEncrypt::Encrypt(data, benchKey()))
        state.SkipWithError("cipher texts differ from the portable one");
    for (auto _ : state) benchmark::DoNotOptimize(encrypt(data, benchKey()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

template <class Fn>
void xxteaDecrypt(benchmark::State& state, Fn&& decrypt) {
    const VTBytes plain = payload(static_cast<size_t>(state.range(0)));
    // Both decryptors read the same cipher text, made by VTEncrypt. A refused text, nullopt,
    // counts as different too.
    const VTBytes cipher = VTEncrypt::Encrypt(plain, benchKey());
    if (decrypt(cipher, benchKey()) != std::optional<VTBytes>(plain))
        state.SkipWithError("plain texts differ from the portable one");
    for (auto _ : state) benchmark::DoNotOptimize(decrypt(cipher, benchKey()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_XxteaEncrypt(benchmark::State& state) {
    xxteaEncrypt(state,
                 [](const VTBytes& d, const VTBytes& k) { return VTEncrypt::Encrypt(d, k); });
}
void BM_PortableEncrypt(benchmark::State& state) {
    xxteaEncrypt(state, portable::encrypt);
}
void BM_XxteaDecrypt(benchmark::State& state) {
    xxteaDecrypt(state,
                 [](const VTBytes& d, const VTBytes& k) { return VTEncrypt::Decrypt(d, k); });
}
void BM_PortableDecrypt(benchmark::State& state) {
    xxteaDecrypt(state, portable::decrypt);
}

// main builds the result names from this same list, so a size added here is compared there as
// well.
constexpr int kCipherSizes[] = {64, 1 << 10, 64 << 10, 1 << 20};
void cipherSizes(benchmark::internal::Benchmark* b) {
    for (int n : kCipherSizes) b->Arg(n);
    b->Repetitions(7);
}
BENCHMARK(BM_XxteaEncrypt)->Apply(cipherSizes);
BENCHMARK(BM_PortableEncrypt)->Apply(cipherSizes);
BENCHMARK(BM_XxteaDecrypt)->Apply(cipherSizes);
BENCHMARK(BM_PortableDecrypt)->Apply(cipherSizes);

// ---- tables ----------------------------------------------------------------------------

struct RowVo : ITabItemWith1Key<int> {
    int ID = 0;
    std::string Name;
    std::vector<int> Items;
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    // Ties each column name to the member it fills; the names have to match the fields that
    // BM_LoadTable5000 writes.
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
        // A new manager each time, so every iteration starts from an empty table; building the
        // text stays outside the timing.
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
        // Keeps the single repetitions and passes over aggregate rows such as the mean, which
        // would distort the median. The key is the function name plus any arguments, as in
        // BM_XxteaEncrypt/64, and main has to ask for exactly that form.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.args.empty() ? r.run_name.function_name
                                              : r.run_name.function_name + "/" + r.run_name.args]
                    .push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the repetitions: the machine is shared, and one lucky or
    // unlucky run should not decide the ratio.
    double median(const std::string& name) const {
        auto it = times.find(name);
        // Zero stands for no recorded time, as when a filter left the benchmark out; main skips
        // such pairs.
        if (it == times.end() || it->second.empty()) return 0;
        // Sorts a copy, since the method is const. Of 7 times it takes index 3, the true middle;
        // an even count would give the upper of the two middle values.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> times;
};

}  // namespace

// Replaces BENCHMARK_MAIN because the ratios need the reporter's stored times after all benchmarks
// have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Divides the measured time by the plain loop's, so above 1 means slower: 30 us against 10 us
    // prints 3.00. The cipher figures below are divided the other way round.
    auto ratio = [&](const char* name, const char* a, const char* b) {
        const double ta = reporter.median(a), tb = reporter.median(b);
        if (ta <= 0 || tb <= 0) return;
        std::printf("ratio %s %.2f\n", name, ta / tb);
    };
    ratio("execute_event_1000_vs_plain_loop", "BM_ExecuteEvent1000", "BM_PlainFunctions1000");
    ratio("schedule_update_10000_vs_plain_loop", "BM_ScheduleUpdate10000", "BM_PlainSchedule10000");
    // Speed against the portable cipher (above 1: ours is faster), per size and
    // direction, and their geometric mean.
    double logSum = 0;
    int count = 0;
    for (const char* dir : {"Encrypt", "Decrypt"})
        for (int n : kCipherSizes) {
            const std::string arg = "/" + std::to_string(n);
            const double ours = reporter.median(std::string("BM_Xxtea") + dir + arg);
            const double theirs = reporter.median(std::string("BM_Portable") + dir + arg);
            if (ours <= 0 || theirs <= 0) continue;
            std::printf("xxtea %s %d bytes: %.2f x portable\n", dir, n, theirs / ours);
            // Summing logarithms makes the mean geometric: 2.00 and 0.50 average to 1.00 and not
            // 1.25. count holds only the pairs that ran, and the check on it below avoids a
            // division by zero.
            logSum += std::log(theirs / ours);
            ++count;
        }
    if (count) std::printf("ratio xxtea_vs_portable %.2f\n", std::exp(logSum / count));
    benchmark::Shutdown();
    return 0;
}
