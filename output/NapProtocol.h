#pragma once
// The submission protocol of a written declaration No 1 file: the assignor,
// the official who carries the file, the number of records and the months
// they cover, filled into Blanks/Protocol.htm.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/FileUtils.h"
#include "core/Records.h"
#include "output/NapGeneration.h"

// The value of one placeholder (Windows-1251); empty for a name the
// protocol does not know.
std::string FillNapProtocolValue(std::string_view name, const Employer& employer, const Official& carrier,
                                 const NapFileResult& written);

// Fills the template into the output (FillTemplateFile): Done when the
// document was saved.
FileResult FillNapProtocolDocument(uint32_t employerId, uint32_t officialId, const NapFileResult& written,
                                   const std::string& templatePath, const std::string& outputPath);

// Blanks/Protocol.htm and Protocol.htm in the program folder.
std::string NapProtocolTemplatePath();
std::string NapProtocolOutputPath();
