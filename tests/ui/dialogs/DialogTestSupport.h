#pragma once
// The register dialogs work on the loaded tables of a program folder: here
// a folder of the test's own holding the registers fixture
// (tests/fixtures/registers), loaded as at start-up, with today 10.03.2026.

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <string>

#include "core/DataPaths.h"
#include "core/TableStore.h"
#include "tests/core/StoreTestSupport.h"
#include "ui/support/UiSeams.h"

class DialogDataTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    platform::SetLocalTimeForTests(Today(10, 3, 2026));
    std::filesystem::copy(std::string(FIXTURES_DIR) + "/registers", DataFolder,
                          std::filesystem::copy_options::recursive);
    LoadAllTables();
  }
};
