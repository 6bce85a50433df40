// How many image -> model passes, model -> image passes and JSON round trips (export, text,
// parse, import) the settings model does per second on this machine.

#include "editor/settings_json.h"
#include "editor/settings_model.h"

#include <QJsonDocument>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace velx;

namespace {

// Warm-up passes are not counted, and the clock is read once per batch of 50, so the timed span
// runs past one second by up to a batch; dividing by the measured elapsed time keeps the rate
// honest. Example: if 50 passes take 0.3 s, four batches run (1.2 s) and the result is 200 / 1.2 ≈
// 167.
double passesPerSecond(const std::function<void()>& pass)
{
    using Clock = std::chrono::steady_clock;
    // Warm up, then run for at least a second.
    for (int i = 0; i < 10; ++i)
        pass();
    int count = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        for (int i = 0; i < 50; ++i)
            pass();
        count += 50;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < 1.0);
    return count / elapsed;
}

} // namespace

int main()
{
    SettingsModel model(1);
    ConfigImage image;
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 161);
    // The image starts from the fresh model's own output, then varies per n: byte values stay in
    // 0..99 and nibbles in 0..7.
    for (int n = 1; n <= 255; ++n) {
        image.setByte(2 * n, n % 100);
        image.setApartmentNibble(512, n, n % 8);
    }

    const double toModel = passesPerSecond([&] { model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, 60); });
    ConfigImage out;
    // Writes into a separate `out`, so `image` stays as filled.
    const double toImage = passesPerSecond([&] { model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(out, 161); });
    const double json = passesPerSecond([&] {
        const QByteArray text = QJsonDocument(settingsToJson(model, 161)).toJson();
        // A fresh model each round, so every import starts alike; a failed import is reported but
        // still counted.
        SettingsModel imported(1);
        int version = 0;
        JsonImportError error;
        if (!settingsFromJson(QJsonDocument::fromJson(text).object(), imported, &version, &error))
            std::fprintf(stderr, "import failed at %s\n", qPrintable(error.path));
    });

    std::printf("image -> model:     %10.0f passes/s\n", toModel);
    std::printf("model -> image:     %10.0f passes/s\n", toImage);
    std::printf("JSON round trip:    %10.0f round trips/s\n", json);
    return 0;
}
