#include "model/recalculation.h"

#include <gtest/gtest.h>

#include <string>

namespace orvenly {
namespace {

// Each row breaks one more input than the row after it, so the message must name the earliest.
TEST(Evaluate, FirstFailingCheckDecidesTheMessage)
{
    const struct {
        const char* broken;
        InputError expected;
        bool countsKnown;
    } steps[] = {
        {"total", InputError::TotalDisks, false},
        {"spare", InputError::SpareDisks, false},
        {"root", InputError::RootDisks, false},
        {"volume", InputError::VolumeReserve, true},
        {"aggregate", InputError::AggregateReserve, true},
        {"group size text", InputError::RaidGroupSize, true},
        {"group size value", InputError::RaidGroupSizeRange, true},
        {"disk type", InputError::DiskType, true},
        {"wafl", InputError::WaflReserve, true},
        {"no data disks", InputError::NoDataDisks, true},
    };

    RecalcInputs inputs = DefaultInputs(0);
    inputs.totalDisks = "";
    inputs.spareDisks = "x";
    inputs.rootDisks = "1.5";
    inputs.volumeReserve = "";
    inputs.aggregateReserve = " ";
    inputs.raidGroupSize = "+";
    inputs.diskTypeIndex = -1;
    inputs.diskTypeName = "";
    inputs.waflReserve = "1e2";

    for (const auto& step : steps) {
        SCOPED_TRACE(step.broken);
        const Evaluation evaluation = Evaluate(inputs);
        ASSERT_TRUE(evaluation.error);
        EXPECT_EQ(*evaluation.error, step.expected);
        EXPECT_EQ(evaluation.counts.has_value(), step.countsKnown);

        // Mend this input and go on to the next check.
        switch (step.expected) {
        case InputError::TotalDisks: inputs.totalDisks = "4"; break;
        case InputError::SpareDisks: inputs.spareDisks = "2"; break;
        case InputError::RootDisks: inputs.rootDisks = "2"; break;
        case InputError::VolumeReserve: inputs.volumeReserve = "20"; break;
        case InputError::AggregateReserve: inputs.aggregateReserve = "5"; break;
        case InputError::RaidGroupSize: inputs.raidGroupSize = "-3"; break;
        case InputError::RaidGroupSizeRange: inputs.raidGroupSize = "14"; break;
        case InputError::DiskType: inputs = [&] {
                RecalcInputs mended = DefaultInputs(0);
                mended.totalDisks = "4";
                mended.waflReserve = inputs.waflReserve;
                return mended;
            }();
            break;
        case InputError::WaflReserve: inputs.waflReserve = "10"; break;
        case InputError::NoDataDisks: inputs.totalDisks = "14"; break;
        }
    }
    EXPECT_FALSE(Evaluate(inputs).error);
}

TEST(MessageOf, TheTenMessages)
{
    EXPECT_EQ(MessageOf(InputError::TotalDisks), "Invalid Total Disks Value");
    EXPECT_EQ(MessageOf(InputError::SpareDisks), "Invalid Spare Disks Value");
    EXPECT_EQ(MessageOf(InputError::RootDisks), "Invalid Disks Allocated for Root Volume Value");
    EXPECT_EQ(MessageOf(InputError::VolumeReserve), "Invalid Volume Reserve Value");
    EXPECT_EQ(MessageOf(InputError::AggregateReserve), "Invalid Aggregate Reserve Value");
    EXPECT_EQ(MessageOf(InputError::RaidGroupSize), "Invalid Raid Group Size");
    EXPECT_EQ(MessageOf(InputError::RaidGroupSizeRange),
              "Raid Group Size should be greater than Zero");
    EXPECT_EQ(MessageOf(InputError::DiskType), "Invalid Disk Size Types Value");
    EXPECT_EQ(MessageOf(InputError::WaflReserve), "Invalid WAFL Reserve Value");
    EXPECT_EQ(MessageOf(InputError::NoDataDisks), "Invalid Value Total Disks");
}

TEST(Present, LinesFollowTheCountsAndTheSelections)
{
    RecalcInputs inputs = DefaultInputs(0);
    DisplayedResult shown = Present(inputs);
    EXPECT_EQ(shown.limitsLine, "Default - 16 , Max - 28 , Min - 3");
    EXPECT_EQ(shown.layoutLine, "0 Raid Group(s) of Size 28 and 1 RAID group of size 10");

    // A bad count empties the layout line; a later bad input leaves it standing.
    inputs.spareDisks = "";
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Spare Disks Value");
    EXPECT_EQ(shown.layoutLine, "");
    EXPECT_EQ(shown.limitsLine, "Default - 16 , Max - 28 , Min - 3");

    inputs.spareDisks = "2";
    inputs.raidGroupSize = "";
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Raid Group Size");
    EXPECT_EQ(shown.layoutLine, "0 Raid Group(s) of Size 28 and 1 RAID group of size 10");

    // No disk type selected: no class, so neither line.
    inputs = DefaultInputs(-1);
    shown = Present(inputs);
    EXPECT_EQ(shown.status, "Invalid Disk Size Types Value");
    EXPECT_EQ(shown.limitsLine, "");
    EXPECT_EQ(shown.layoutLine, "");
}

// Reading and computing in two steps is the one-step evaluation: the same check, the same
// counts and the same totals, for inputs good and bad.
TEST(ReadInputs, ThenComputeIsEvaluate)
{
    const FieldTexts rows[] = {
        {"14", "2", "2", "20", "5", "14", "10"},
        {"-2147483648", "0", "1", "20", "5", "14", "10"},
        {"2147483647", "-1", "0", "100", "101", "3", "-7"},
        {"4", "2", "2", "20", "5", "14", "10"},
        {"14", "2", "x", "20", "5", "14", "10"},
        {"14", "2", "2", "20", "", "14", "10"},
        {"14", "2", "2", "20", "5", "0", "10"},
        {"14", "2", "2", "20", "5", "14", " 10"},
    };
    for (int disk : {0, 10, 17, -1}) {
        for (const FieldTexts& fields : rows) {
            for (int selection : {0, 1}) {
                SCOPED_TRACE(testing::Message() << disk << " " << fields[0] << " " << selection);
                RecalcInputs inputs = DefaultInputs(disk);
                SetFieldTexts(inputs, fields);
                inputs.raidTypeSelection = selection;
                inputs.outputUnitSelection = selection;
                inputs.basisSelection = selection;
                const Reading reading = ReadInputs(inputs);
                const Evaluation twoSteps = Compute(reading);
                const Evaluation oneStep = Evaluate(inputs);
                EXPECT_EQ(twoSteps.error, oneStep.error);
                EXPECT_EQ(twoSteps.totalDisks, oneStep.totalDisks);
                EXPECT_EQ(twoSteps.counts.has_value(), reading.countsRead);
                EXPECT_EQ(twoSteps.totals.usableGb, oneStep.totals.usableGb);
                if (!reading.error) {
                    // The typed inputs alone give the same: nothing of the texts is left in them.
                    const Evaluation typed = Compute(reading.inputs);
                    EXPECT_EQ(typed.error, oneStep.error);
                    EXPECT_EQ(typed.parity.dataDisks, oneStep.parity.dataDisks);
                    EXPECT_EQ(typed.totals.rawGb, oneStep.totals.rawGb);
                    EXPECT_EQ(typed.totals.usableGb, oneStep.totals.usableGb);
                }
                const DisplayedResult fromForm = Present(inputs);
                const DisplayedResult fromEvaluation = Present(twoSteps);
                EXPECT_EQ(fromEvaluation.limitsLine, fromForm.limitsLine);
                EXPECT_EQ(fromEvaluation.layoutLine, fromForm.layoutLine);
                EXPECT_EQ(fromEvaluation.status, fromForm.status);
                EXPECT_EQ(fromEvaluation.usable, fromForm.usable);
            }
        }
    }
}

TEST(ReadInputs, KnownValuesAreNotReadFromTheirTexts)
{
    FormTexts texts;
    texts.totalDisks = "not a count";
    texts.spareDisks = "2";
    texts.rootDisks = "2";
    texts.volumeReserve = "20";
    texts.aggregateReserve = "5";
    texts.raidGroupSize = "";
    texts.waflReserve = "10";
    const SelectedDisk disk{kDiskClassSata, kDiskCatalogue[10].capacities};

    EXPECT_EQ(ReadInputs(disk, texts).error, InputError::TotalDisks);
    KnownValues known;
    known.totalDisks = 40;
    EXPECT_EQ(ReadInputs(disk, texts, known).error, InputError::RaidGroupSize);
    known.raidGroupSize = 0;  // a value given still has to be a size
    EXPECT_EQ(ReadInputs(disk, texts, known).error, InputError::RaidGroupSizeRange);
    known.raidGroupSize = 16;
    const Reading reading = ReadInputs(disk, texts, known);
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.inputs.totalDisks, 40);
    EXPECT_EQ(reading.inputs.raidGroupSize, 16);
    EXPECT_EQ(reading.inputs.diskClass, kDiskClassSata);

    // No disk: the check after the group size's fails, with what was read before it kept.
    const Reading noDisk = ReadInputs(std::nullopt, texts, known);
    EXPECT_EQ(noDisk.error, InputError::DiskType);
    EXPECT_TRUE(noDisk.countsRead);
    EXPECT_EQ(Compute(noDisk).counts->totalDisks, 40);
}

// The dialog's basis choice reaches the layout line through the evaluation alone.
TEST(Present, TheBasisTravelsWithTheEvaluation)
{
    RecalcInputs inputs = DefaultInputs(0);
    inputs.totalDisks = "60";
    const Evaluation optimal = Evaluate(inputs);
    inputs.basisSelection = 1;
    const Evaluation recommended = Evaluate(inputs);
    EXPECT_EQ(Present(optimal).layoutLine, "2 Raid Group(s) of Size 28");
    EXPECT_EQ(Present(recommended).layoutLine, "2 Raid Group(s) of Size 19 and 1 RAID group of size 18");
}

} // namespace
} // namespace orvenly
