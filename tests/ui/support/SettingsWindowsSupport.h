#pragma once
// What the tests of the settings windows share: the program's settings
// blocks given back as they were, and search places of the test's own.

#include <optional>

#include "core/Settings.h"
#include "ui/widgets/ProgramSearch.h"

// The program-wide settings blocks come back as they were.
class SavedSettingsBlocks {
 public:
  SavedSettingsBlocks() : contracts_(ContractsCfgBlock), parameters_(ParametersCfgBlock) {}
  ~SavedSettingsBlocks() {
    ContractsCfgBlock = contracts_;
    ParametersCfgBlock = parameters_;
  }
  SavedSettingsBlocks(const SavedSettingsBlocks&) = delete;
  SavedSettingsBlocks& operator=(const SavedSettingsBlocks&) = delete;

 private:
  ContractsCfg contracts_;
  ParametersCfg parameters_;
};

// The searches look only where the test says.
class ScopedSearchPlaces {
 public:
  explicit ScopedSearchPlaces(SearchPlaces places) { SetSearchPlacesForTests(std::move(places)); }
  ~ScopedSearchPlaces() { SetSearchPlacesForTests(std::nullopt); }
  ScopedSearchPlaces(const ScopedSearchPlaces&) = delete;
  ScopedSearchPlaces& operator=(const ScopedSearchPlaces&) = delete;
};
