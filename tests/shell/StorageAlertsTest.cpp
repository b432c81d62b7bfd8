// The messages about a missing ROM image and about continuous memory that cannot be written.
#include "StorageAlerts.h"
#include "ShellFixture.h"
#include "Strings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// Each test builds its own StorageAlerts and reads the resulting message boxes from the
// application's top-level widgets. Boxes left open would be found by the next test, so TearDown
// closes them.
class StorageAlertsTest : public ShellFixture {
protected:
    // The message boxes on screen, oldest first; closed ones are gone.
    static std::vector<QMessageBox*> boxes() {
        std::vector<QMessageBox*> result;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A closed box can remain among the top-level widgets until it is deleted, so only
            // visible ones count.
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
                result.push_back(box);
            }
        }
        return result;
    }
    static void closeAll() {
        for (QMessageBox* box : boxes()) {
            box->close();
        }
        // Runs the events that closing has posted, so the next look at boxes() starts from a
        // settled state.
        QCoreApplication::processEvents();
    }
    void TearDown() override { closeAll(); }
};

TEST_F(StorageAlertsTest, AModelWithoutMicrocodeIsNamedOnceWithItsRomFile) {
    CalculatorOptions options;
    // Only the HP-34C's ROM file is reported as absent. Any other name yields 8192 zero words,
    // enough to count as present.
    options.rom = [](const QString& romFile) {
        return romFile == CalculatorModel::hp34c().romFile
                   ? std::nullopt
                   : std::optional<std::vector<std::uint16_t>>(std::vector<std::uint16_t>(8192, 0));
    };
    options.persistent = false;
    MicrocodeBank partial(CalculatorModel::all(), options);
    // The model is chosen before the alerts object exists, so the message has to come without a
    // later change of model.
    settings->setModelID(u"34c"_s);
    StorageAlerts alerts(partial, *settings);
    ASSERT_TRUE(TestSupport::waitFor([] { return !boxes().empty(); }));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->text(), u"The HP-34C has no microcode"_s);
    EXPECT_TRUE(boxes()[0]->informativeText().contains(u"\u201CHP34C.obj\u201D"_s));
    closeAll();

    // Going to a model with a ROM and back would raise the message again if it were tied to each
    // selection.
    settings->setModelID(u"33c"_s);
    settings->setModelID(u"34c"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes().empty()) << "told once; the HP-33C has its ROM";
}

TEST_F(StorageAlertsTest, ThePlacesLookedAtAreListedWithWhatWasWrong) {
    const QString previous = QDir::currentPath();
    QDir().mkpath(temporary.filePath(u"work/Resources"_s));
    // The relative path of the junk file below resolves against this folder, which makes it one of
    // the places searched.
    QDir::setCurrent(temporary.filePath(u"work"_s));
    QFile junk(u"Resources/NoSuchRom.obj"_s);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no word lines here\n");
    junk.close();
    CalculatorModel model = CalculatorModel::hp34c();
    // A name that no real ROM file bears, so the outcome depends only on the junk file written
    // here.
    model.romFile = u"NoSuchRom"_s;
    const QString info = StorageAlerts::romPlaces(model);
    QDir::setCurrent(previous);
    // The file exists but holds no ROM words, so its entry gives another reason than a place where
    // the file is absent.
    EXPECT_TRUE(info.contains(temporary.filePath(u"work/Resources/NoSuchRom.obj: no ROM words"_s)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(u"/Resources/NoSuchRom.obj: no such file"_s)) << info.toStdString();
}

TEST_F(StorageAlertsTest, AFailedMemoryWriteIsToldOnceWithTheFileAndTheReason) {
    StorageAlerts alerts(*bank, *settings);
    MicrocodeCalculator& calculator = (*bank)[CalculatorModel::hp34c()];
    const ContinuousMemory::SaveFailure failure{u"/home/u/.config/Orvane/Orvane.conf"_s,
                                                ContinuousMemory::SaveFailure::Reason::folder};
    // The signal is emitted by hand, so no write has to fail and the path need not exist. The
    // second, identical report must not add a box.
    emit calculator.memoryNotSaved(failure);
    emit calculator.memoryNotSaved(failure);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->text(), Strings::memoryNotSaved());
    EXPECT_EQ(boxes()[0]->informativeText(),
              u"Orvane cannot write \u201C/home/u/.config/Orvane/Orvane.conf\u201D: it is a folder. It keeps "
              u"trying every few seconds."_s);
}

} // namespace
