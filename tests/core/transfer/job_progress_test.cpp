// One progress bar over a whole transfer: the passes a transfer announces are the passes it
// planned, and the bar fed with its reports only grows and ends full.

#include "sim/simulated_unit.h"
#include "transfer/image_transfer.h"
#include "transfer/job_progress.h"
#include "transfer/text_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace velx;
using namespace velx::device;

namespace {

// What a bar fed with a transfer's reports showed.
struct BarRecord {
    explicit BarRecord(QList<TransferPass> passes) : bar(std::move(passes)) {}
    void begin(TransferStep step)
    {
        announced.push_back(step);
        bar.begin(step);
        values.push_back(bar.value());
    }
    void advance(int position)
    {
        bar.advance(position);
        values.push_back(bar.value());
    }
    JobProgress bar;
    std::vector<TransferStep> announced;
    std::vector<int> values;
};

struct BarEvents : TransferEvents {
    explicit BarEvents(BarRecord& record) : record(record) {}
    void tell(const TransferMessage&) override { ++told; }
    bool confirmOverwrite() override { return true; }
    void progress(int p) override { record.advance(p); }
    void stepBegins(TransferStep step) override { record.begin(step); }
    void unitIdentified(Cable&, const VersionInfo&) override {}
    void rtsDriven(bool) override {}
    BarRecord& record;
    int told = 0;
};

std::vector<TransferStep> stepsOf(const QList<TransferPass>& passes)
{
    std::vector<TransferStep> steps;
    for (const TransferPass& pass : passes)
        steps.push_back(pass.step);
    return steps;
}

// The values never go down, and the maximum is reached once, at the job's end.
void expectFilledOnce(const BarRecord& record)
{
    ASSERT_FALSE(record.values.empty());
    for (std::size_t i = 1; i < record.values.size(); ++i)
        ASSERT_GE(record.values[i], record.values[i - 1]) << "report " << i;
    const auto full = std::find(record.values.begin(), record.values.end(), record.bar.maximum());
    ASSERT_NE(full, record.values.end());
    EXPECT_TRUE(std::all_of(full, record.values.end(), [&](int v) { return v == record.bar.maximum(); }));
}

void fillUnit(SimulatedCentralUnit& unit)
{
    for (int i = 0; i < kTransferredBytes; ++i)
        unit.settings()[i] = static_cast<std::uint8_t>(i * 7 + 3);
    unit.settings()[1000] = 73; // installer password 7310
    unit.settings()[1001] = 10;
}

} // namespace

TEST(JobProgress, GrowsOverPlannedPassesOnly)
{
    JobProgress bar({{TransferStep::Backup, 10}, {TransferStep::Writing, 10}, {TransferStep::Checking, 10}});
    EXPECT_EQ(bar.maximum(), 30);
    // The bar counts as nothing until a planned pass has begun, so a report that comes before any
    // pass is dropped.
    EXPECT_FALSE(bar.advance(5)); // nothing before the first pass
    EXPECT_TRUE(bar.begin(TransferStep::Backup));
    EXPECT_TRUE(bar.advance(10));
    EXPECT_FALSE(bar.advance(0)); // the end-of-pass 0 takes nothing back
    // Backup reported position 10, which fills its 0..10 share. The later 0 would move the bar
    // back, so it is ignored and the value stays at 10.
    EXPECT_EQ(bar.value(), 10);
    EXPECT_TRUE(bar.begin(TransferStep::Writing));
    // The Writing pass covers 10..20.
    EXPECT_TRUE(bar.advance(99)); // held within the pass
    EXPECT_EQ(bar.value(), 20);
    // Skipping a pass (no check planned for it) jumps to where the named one begins.
    EXPECT_TRUE(bar.begin(TransferStep::Checking));
    EXPECT_TRUE(bar.advance(4));
    // Checking starts at 20, the sum of the two passes before it, so 4 into the check gives 24.
    EXPECT_EQ(bar.value(), 24);
    // A pass not foreseen (read again after a disagreement) stays in the check and its end.
    EXPECT_FALSE(bar.begin(TransferStep::Checking));
    EXPECT_FALSE(bar.begin(TransferStep::Backup));
    // Position 2 is below the 4 the check has already shown. The value stays at 24 and the call
    // returns false.
    EXPECT_FALSE(bar.advance(2));
    // Position 10 ends the check: 20 + 10 = 30, the maximum.
    EXPECT_TRUE(bar.advance(10));
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(bar.step(), TransferStep::Checking);
}

TEST(JobProgress, SettingsTransfersFillOneBarOverAllTheirPasses)
{
    // In each case, write picks the write or the read path and confirm sets confirmReads. backup
    // installs a keeper, verify turns on the check after writing, and steps is the plan expected
    // for that mix.
    struct Case {
        const char* name;
        bool write, confirm, backup, verify;
        std::vector<TransferStep> steps;
    };
    using S = TransferStep;
    // Confirming doubles the reading passes but adds no Checking pass. A confirmed read plans
    // Reading twice, and a confirmed write with a backup plans Backup twice.
    const Case cases[] = {
        {"read", false, false, false, false, {S::Reading}},
        {"confirmed read", false, true, false, false, {S::Reading, S::Reading}},
        {"bare write", true, false, false, false, {S::Writing}},
        {"write, backup, check", true, false, true, true, {S::Backup, S::Writing, S::Checking}},
        {"confirmed write", true, true, true, true, {S::Backup, S::Backup, S::Writing, S::Checking}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh unit, cable and RTS module, so frames and memory from one case
        // cannot carry into the next.
        SimulatedCentralUnit unit(SimulatorOptions::parse({}).value());
        fillUnit(unit);
        Cable cable(unit);
        RtsModule rts(unit);
        TransferRequest request;
        request.installerField = "94637310";
        request.confirmReads = c.confirm;
        WriteSafety safety;
        if (c.backup)
            safety.keepBackup = [](std::span<const std::uint8_t, kTransferredBytes>, const VersionInfo&) {
                return BackupOutcome{true, "/backups/x.vel", {}};
            };
        safety.verify = c.verify;
        // The plan is built from the same request and safety the transfer receives. Because of
        // that, its steps must equal both the table and what the transfer announces.
        const QList<TransferPass> passes = c.write ? settingsWritePasses(request, safety) : settingsReadPasses(request);
        EXPECT_EQ(stepsOf(passes), c.steps);
        BarRecord record(passes);
        BarEvents events(record);
        TransferResult result;
        if (c.write) {
            // The data written is a copy of what the unit already holds, so the write and its
            // check have matching data to agree on.
            std::array<std::uint8_t, kTransferredBytes> area{};
            std::copy_n(unit.settings().begin(), kTransferredBytes, area.begin());
            result = D1_VELX_Zapisz_ustawienia(cable, rts, request, events, [&](const VersionInfo&) { return area; },
                                               safety)
                         .result;
        } else {
            result = D1_VELX_Odczytaj_ustawienia(cable, rts, request, events).result;
        }
        ASSERT_EQ(result, TransferResult::Done);
        // A transfer that succeeds tells nothing, so any message here points to a failure along
        // the way.
        EXPECT_EQ(events.told, 0);
        EXPECT_EQ(record.announced, c.steps);
        expectFilledOnce(record);
    }
}

TEST(JobProgress, TextWriteFillsOneBarOverBackupWriteAndCheck)
{
    SimulatedCentralUnit unit(SimulatorOptions::parse({}).value());
    Cable cable(unit);
    ConfigImage image;
    TextWriteSafety safety;
    safety.keepBackup = [](std::span<const quint8, kTextAreaBytes>, const VersionInfo&) {
        return TextsBackupOutcome{true, "/backups/t.vej", {}};
    };
    safety.verify = true;
    // With a keeper and verify both on, the text write plans two Backup passes before Writing and
    // Checking, as the next line checks.
    const QList<TransferPass> passes = textWritePasses(1, safety);
    using S = TransferStep;
    EXPECT_EQ(stepsOf(passes), (std::vector<S>{S::Backup, S::Backup, S::Writing, S::Checking}));
    BarRecord record(passes);
    TextTransferEvents events;
    // TextTransferEvents takes callables, so these lambdas route reports into record. They capture
    // by reference and are replaced before the read below.
    events.progress = [&](int p) { record.advance(p); };
    events.stepBegins = [&](TransferStep step) { record.begin(step); };
    // Texts 0 to 83 are all 84 texts of language 1.
    TextTransferRequest request{.language = 1, .from = 0, .to = 83};
    const SafeTextWriteResult written = writeTextsSafely(cable, image.textArea(), request, {1}, events, safety);
    ASSERT_EQ(written.result, TextTransferResult::Done);
    EXPECT_EQ(record.announced, stepsOf(passes));
    expectFilledOnce(record);

    // The read follows its own plan on a second bar. Reassigning the callbacks leaves the write's
    // record as it was.
    BarRecord read(textReadPasses());
    events.progress = [&](int p) { read.advance(p); };
    events.stepBegins = [&](TransferStep step) { read.begin(step); };
    ASSERT_EQ(D1_VELX_Odczytaj_teksty(cable, image.textArea(), request, events).result, TextTransferResult::Done);
    expectFilledOnce(read);
}
