#include "ui/widgets/SaveFailure.h"

#include <gtest/gtest.h>

#include "support/Cp1251.h"
#include "ui/kit/MessageBox.h"
#include "ui/support/UiSeams.h"

TEST(SaveFailure, AFailedSaveNamesTheFileAndSaysNothingWasStored) {
  MessageBoxRecorder boxes;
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
