// The lobby's home tab starts about a dozen GETs in one frame. Against the loopback server, which
// holds every reply 50 ms, the batch should take hardly longer than one request: transfers run
// in parallel over kept connections. Prints batch time / one-request time (aim: at most 1.3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/CertificateHandler.h"
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "platform/X509Certificate.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpsServer.h"
#include "support/TestCertificates.h"

namespace {

constexpr int kHomeTabRequests = 12;
constexpr auto kReplyDelay = std::chrono::milliseconds(50);

class PinnedKey : public platform::CertificateHandler {
public:
    explicit PinnedKey(std::string hex) : hex_(std::move(hex)) {}
    bool ValidateCertificate(std::span<const std::uint8_t> der) override {
        const auto certificate = platform::X509Certificate::FromDer(der);
        return certificate && certificate->GetPublicKeyString() == hex_;
    }

private:
    std::string hex_;
};

struct Setup {
    Setup()
        : certificate(testsupport::IssueCertificate(testsupport::TestKey::Generate(), {})),
          server(certificate) {
        server.ReplyWith({.body = "[]", .delay = kReplyDelay});
        platform::InstallWebTransport<platform::CurlTransport>(harness.GetEngine());
    }

    // Starts `count` GETs in one frame and steps frames (about 1 ms apart) until all ended.
    void Batch(int count) {
        std::vector<std::shared_ptr<platform::WebRequest>> requests;
        for (int i = 0; i < count; ++i) {
            auto request = platform::WebRequest::Get(server.BaseUrl() + "tab/" + std::to_string(i));
            request->SetCertificateHandler(
                std::make_shared<PinnedKey>(certificate.key.publicKeyHex));
            request->SendWebRequest();
            requests.push_back(std::move(request));
        }
        for (;;) {
            harness.StepFrames(1);
            bool done = true;
            for (const auto& request : requests) {
                done = done && request->IsDone();
            }
            if (done) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (const auto& request : requests) {
            if (!request->Succeeded()) {
                std::fprintf(stderr, "bench_web: %s failed: %s\n", request->Url().c_str(),
                             request->Error().c_str());
                std::exit(1);
            }
        }
    }

    testsupport::EngineHarness harness;
    testsupport::TestCertificate certificate;
    testsupport::LoopbackHttpsServer server;
};

void Run(benchmark::State& state, int count) {
    Setup setup;
    setup.Batch(kHomeTabRequests);  // warm: connections open and kept
    for (auto _ : state) {
        setup.Batch(count);
    }
}

void BM_OneRequest(benchmark::State& state) {
    Run(state, 1);
}
void BM_HomeTabBatch(benchmark::State& state) {
    Run(state, kHomeTabRequests);
}
BENCHMARK(BM_OneRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_HomeTabBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Prints the usual table and keeps the real time per iteration of each run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto one = reporter.times.find("BM_OneRequest/iterations:20/real_time");
    const auto batch = reporter.times.find("BM_HomeTabBatch/iterations:20/real_time");
    if (one != reporter.times.end() && batch != reporter.times.end() && one->second > 0) {
        std::printf("home-tab batch of %d GETs / one GET (%lld ms reply delay): %.2f\n",
                    kHomeTabRequests, static_cast<long long>(kReplyDelay.count()),
                    batch->second / one->second);
    }
    benchmark::Shutdown();
    return 0;
}
