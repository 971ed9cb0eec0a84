/*
 * Checks the error boxes shown after a save. CheckSaved passes its success flag back and shows a
 * box only when the flag is false. ShowSavedInPart always shows a box with these lines in order:
 * the failed file, the files that kept the change, and a closing line. A caller can pass its own
 * text for that closing line.
 */
#include "ui/widgets/SaveFailure.h"

#include <gtest/gtest.h>

#include "support/Cp1251.h"
#include "ui/kit/MessageBox.h"
#include "ui/support/UiSeams.h"

TEST(SaveFailure, AFailedSaveNamesTheFileAndSaysNothingWasStored) {
  MessageBoxRecorder boxes;
  // The name is passed through Cp, yet the box line below is the Unicode path, so the name is
  // decoded from that encoding for display.
  EXPECT_FALSE(CheckSaved(nullptr, false, Cp("/home/Договори/Data/Payments.ccf")));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), QStringList({QString::fromUtf8("Грешка при запис на файла"),
                                         QString::fromUtf8("/home/Договори/Data/Payments.ccf"),
                                         QString::fromUtf8("Промените не са записани.")}));
}

TEST(SaveFailure, ASuccessfulSaveSaysNothing) {
  MessageBoxRecorder boxes;
  EXPECT_TRUE(CheckSaved(nullptr, true, "Data/Payments.ccf"));
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A command that could not take back what it stored says which file failed,
// which files keep the change, each on a line of its own as the failed one
// is, and how to go on.
TEST(SaveFailure, AChangeStoredInPartNamesEveryFile) {
  MessageBoxRecorder boxes;
  // Without a last argument the default closing line is shown. The second call passes its own
  // line, and that line becomes the box's last.
  ShowSavedInPart(nullptr, Cp("/home/Договори/Data/Contracts.ccf"),
                  {"/home/Data/Payments.ccf", "/home/Data/MonthBillsSums.ccf"});
  ShowSavedInPart(nullptr, "/media/EMPL2025.TXT", {"/home/Data/NapHistory.ccf"}, QString::fromUtf8("Как да продължите."));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBoxIcon::Error);
  EXPECT_EQ(boxes.Lines(0), QStringList({QString::fromUtf8("Грешка при запис на файла"),
                                         QString::fromUtf8("/home/Договори/Data/Contracts.ccf"),
                                         QString::fromUtf8("Промените са записани само в"),
                                         "/home/Data/Payments.ccf", "/home/Data/MonthBillsSums.ccf",
                                         QString::fromUtf8("Проверете записа: отворете го и го запишете отново или го изтрийте.")}));
  EXPECT_EQ(boxes.Lines(1).back(), QString::fromUtf8("Как да продължите."));
}
