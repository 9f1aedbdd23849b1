// `trilane --export-sounds DIR`: every sound and each arrangement of the theme as WAV files,
// read back and listened to by numbers (lengths, peaks, loudness, repetition).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "content/audio/sound_registry.h"
#include "engine/audio/wav_file.h"
#include "tests/support/run_support.h"

namespace {

using testsupport::RunTrilane;
using testsupport::TempDir;

// Decibels of amplitude go by 20 per factor of ten, so this is about 0.891 of full scale, compared
// directly with the linear values Peak returns.
const double kMinusOneDb = std::pow(10.0, -1.0 / 20);
const char* const kRunTracks[] = {"level", "road", "train"};

float Peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// Power decibels of the mean square, which equal amplitude decibels of the RMS. An empty vector
// divides by 1 instead of 0, and the added 1e-12 keeps the logarithm finite: silence reads as -120
// dB.
double RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return 10 * std::log10(sum / std::max<std::size_t>(s.size(), 1) + 1e-12);
}

// Every 8th sample after an 8-sample average: 5.5 kHz is plenty to tell music apart.
std::vector<double> Coarse(const std::vector<float>& s) {
    // The integer division drops up to 7 samples at the end, so the inner loop never reads past
    // the input.
    std::vector<double> out(s.size() / 8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0;
        for (int k = 0; k < 8; ++k) sum += s[i * 8 + k];
        out[i] = sum / 8;
    }
    return out;
}

// Radix-2 transform in place: the length must be a power of two. The inverse is left unscaled, so
// its caller divides by the length.
void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, j being i with its bits reversed. Swapping only
    // when i < j swaps each pair once: with n = 8, i = 1 meets j = 4 and swaps, and i = 4 meets j
    // = 1 and leaves them.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len, with z stepping through
    // the powers of the root w.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        double ang = 2 * M_PI / double(len) * (inverse ? 1 : -1);
        std::complex<double> w(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> z(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k], v = a[i + k + len / 2] * z;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                z *= w;
            }
        }
    }
}

// The best normalized match of `window` within `signal` at shifts [minShift, maxShift]
// (1 means `signal` holds `window` again exactly).
double BestMatch(const std::vector<double>& window, const std::vector<double>& signal, std::size_t minShift,
                 std::size_t maxShift) {
    // Room for both lengths together, zero-filled: the product of two transforms is a circular
    // correlation, and without the padding the signal's end would wrap round into the shifts being
    // read.
    std::size_t n = 1;
    while (n < signal.size() + window.size()) n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    for (std::size_t i = 0; i < signal.size(); ++i) a[i] = signal[i];
    for (std::size_t i = 0; i < window.size(); ++i) b[i] = window[i];
    Fft(a, false);
    Fft(b, false);
    // The conjugate makes this a correlation instead of a convolution: after the inverse, a[shift]
    // is n times the sum of signal[shift + i] * window[i].
    for (std::size_t i = 0; i < n; ++i) a[i] *= std::conj(b[i]);
    Fft(a, true);
    double wEnergy = 0;
    for (double v : window) wEnergy += v * v;
    // Running sums of squares give the energy of the stretch under the window at any shift with
    // one subtraction.
    std::vector<double> prefix(signal.size() + 1, 0);
    for (std::size_t i = 0; i < signal.size(); ++i) prefix[i + 1] = prefix[i] + signal[i] * signal[i];
    double best = 0;
    for (std::size_t shift = minShift; shift <= maxShift && shift + window.size() <= signal.size(); ++shift) {
        double e = prefix[shift + window.size()] - prefix[shift];
        // Near-silent stretches have no meaningful match and would divide by almost nothing.
        if (e <= 1e-9 || wEnergy <= 1e-9) continue;
        // Dividing by the root of both energies makes the score independent of loudness. Since
        // best starts at 0, inverted matches count as none.
        best = std::max(best, a[shift].real() / double(n) / std::sqrt(e * wEnergy));
    }
    return best;
}

class SoundExport : public ::testing::Test {
protected:
    // One export serves every test of the fixture; each checks the exit code before it reads a
    // file.
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        testsupport::RunOptions o;
        o.headless = false;
        o.noPrefs = true;
        result_ = new testsupport::RunResult(RunTrilane({"--export-sounds", dir_->File("sounds")}, "", o));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete dir_;
    }
    // The checks here do not stop the calling test, as gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    static eng::WavData Read(const std::string& name) {
        eng::WavData w;
        std::string err = eng::ReadWav(dir_->File("sounds/" + name), w);
        EXPECT_EQ(err, "");
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.bitsPerSample, 16) << name;
        EXPECT_EQ(w.sampleRate, 44100) << name;
        return w;
    }
    static TempDir* dir_;
    static testsupport::RunResult* result_;
};
TempDir* SoundExport::dir_ = nullptr;
testsupport::RunResult* SoundExport::result_ = nullptr;

TEST_F(SoundExport, WritesEveryEffectShortAndUnderMinusOneDb) {
    ASSERT_EQ(result_->exitCode, 0) << result_->err;
    for (const std::string& name : content::RegisteredSoundNames()) {
        // The theme is read by the tests below, under the names of its arrangements.
        if (name == "MainTheme") continue;
        SCOPED_TRACE(name);
        eng::WavData w = Read(name + ".wav");
        double seconds = w.samples.size() / 44100.0;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.5);
        EXPECT_LT(Peak(w.samples), kMinusOneDb);
        EXPECT_GT(RmsDb(w.samples), -40) << "audible";
        EXPECT_NE(result_->out.find(name + ".wav"), std::string::npos) << "listed";
    }
}

TEST_F(SoundExport, RunTracksAreLongLimitedEvenAndNeverLoopWithinThirtySeconds) {
    ASSERT_EQ(result_->exitCode, 0) << result_->err;
    eng::WavData menu = Read("MainTheme-menu.wav");
    const double menuDb = RmsDb(menu.samples);
    EXPECT_LT(Peak(menu.samples), kMinusOneDb);
    EXPECT_GT(menuDb, -30);
    std::vector<double> menuStart = Coarse(menu.samples);
    // The first 20 seconds of the menu's music at the coarse rate.
    menuStart.resize(5512 * 20);
    for (const char* track : kRunTracks) {
        SCOPED_TRACE(track);
        eng::WavData w = Read(std::string("MainTheme-") + track + ".wav");
        EXPECT_GE(w.samples.size() / 44100.0, 90.0);
        EXPECT_LT(Peak(w.samples), kMinusOneDb);
        EXPECT_NEAR(RmsDb(w.samples), menuDb, 3.0) << "as loud as the menu's music";
        std::vector<double> c = Coarse(w.samples);
        // In coarse samples: 5512 a second (5512.5 cut by integer division), a window of 22048 and
        // a lag of 165360.
        constexpr std::size_t kRate = 44100 / 8, kWindow = 4 * kRate, kLag = 30 * kRate;
        // Each 4-second stretch, looked for again over the next 30 s: never found whole.
        double worst = 0;
        std::size_t worstAt = 0;
        // Windows start 2 seconds apart, so they overlap by half, and stop once less than a
        // quarter second would follow the window.
        for (std::size_t at = 0; at + kWindow + kRate / 4 < c.size(); at += 2 * kRate) {
            std::vector<double> window(c.begin() + long(at), c.begin() + long(at + kWindow));
            // The searched stretch begins at the window itself, which would match perfectly at
            // shift 0; the smallest shift of a quarter second skips that.
            std::size_t end = std::min(c.size(), at + kLag + kWindow);
            std::vector<double> ahead(c.begin() + long(at), c.begin() + long(end));
            double m = BestMatch(window, ahead, kRate / 4, kLag);
            if (m > worst) worst = m, worstAt = at;
        }
        EXPECT_LT(worst, 0.97) << "the stretch at " << worstAt / kRate << " s comes back";
        // And a run's music is not the menu's.
        std::vector<double> start(c.begin(), c.begin() + long(menuStart.size() / 2));
        // The track's first 10 seconds are slid over the menu's first 20, at offsets from 0 to 10
        // seconds.
        EXPECT_LT(BestMatch(start, menuStart, 0, menuStart.size() / 2), 0.5);
    }
}

TEST_F(SoundExport, TheStingIsShortAndEndsInSilence) {
    ASSERT_EQ(result_->exitCode, 0) << result_->err;
    eng::WavData w = Read("MainTheme-gameover.wav");
    double seconds = w.samples.size() / 44100.0;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 8.0);
    EXPECT_LT(Peak(w.samples), kMinusOneDb);
    // The last tenth of a second.
    std::vector<float> tail(w.samples.end() - 4410, w.samples.end());
    EXPECT_LT(Peak(tail), 0.02f);
}

TEST(SoundExportErrors, NameWhatIsWrong) {
    TempDir dir;
    // A regular file stands where the export wants a folder.
    std::string file = dir.File("plain");
    {
        std::vector<float> one(1);
        ASSERT_EQ(eng::WriteWav(file, one, 44100), "");
    }
    testsupport::RunOptions o;
    o.headless = false;
    o.noPrefs = true;
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string message;
    } cases[] = {
        {{"--export-sounds"}, 2, "--export-sounds needs a folder"},
        {{"--export-sounds", file}, 1, file},
    };
    for (const Case& c : cases) {
        auto r = RunTrilane(c.args, "", o);
        EXPECT_EQ(r.exitCode, c.exit) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
