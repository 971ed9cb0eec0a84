// The document engine on the input as a template: its first placeholder's
// table row cloned, every placeholder filled (values that hold
// placeholders of their own too), the pictures switched; then the bill and
// contract documents filled from records made of the input's last bytes.

#include <cstdint>
#include <cstring>
#include <string>

#include "core/MemoryBlock.h"
#include "core/Records.h"
#include "fuzz/FuzzSandbox.h"
#include "output/ContractDocuments.h"
#include "output/HtmlWordDocument.h"

namespace {

struct DocumentRecords {
  Payment bill;
  BillSums sums;
  Contract contract;
};

// The records from the input's last bytes when it is long enough, else
// all zero; the rest of the input is the template.
DocumentRecords TakeRecords(std::string_view& input) {
  DocumentRecords records;
  std::memset(&records, 0, sizeof records);
  if (input.size() > 2 * sizeof records) {
    std::memcpy(&records, input.data() + input.size() - sizeof records, sizeof records);
    input.remove_suffix(sizeof records);
  }
  return records;
}

// The row of the first placeholder, copied behind itself with that
// placeholder filled, as the row lists of the documents are built.
void CloneFirstRow(HtmlWordDocument& document) {
  std::string name;
  if (!document.FindFirstPlaceholder() || !document.GetPlaceholderName(name)) return;
  int32_t rowStart = 0;
  int32_t rowEnd = 0;
  if (!document.FindRowWithPlaceholder(name, 0, rowStart, rowEnd)) return;
  FuzzCheck(rowStart >= 0 && rowStart < rowEnd && rowEnd <= int32_t(document.Bytes().size()), "a row outside the text");
  MemoryBlock row(0, 256);
  document.CopyRange(row, rowStart, rowEnd - rowStart);
  FuzzCheck(row.Size() == rowEnd - rowStart, "a copied row of another length");
  int32_t start = 0;
  int32_t end = 0;
  if (FindPlaceholderInBlock(row, start, end)) {
    std::string rowName;
    GetPlaceholderNameInBlock(row, start, end, rowName);
    ReplacePlaceholderInBlock(row, start, end, "&lt;" + rowName + "&gt;");
  }
  document.Insert(rowEnd, row.Data(), row.Size());
}

// Values of every kind: empty, plain, the name itself as a placeholder,
// and one that names the next placeholder, so values fill each other.
std::string ValueOf(const std::string& name) {
  switch (name.size() % 4) {
    case 0: return {};
    case 1: return "value of " + name;
    case 2: return "&lt;" + name + "&gt;";
    default: return "&lt;" + name + "x&gt;";
  }
}

void SwitchPictures(HtmlWordDocument& document) {
  SetBillPicturesFrom2015(document, "Bill", 2, true, false, true, false);
  SetBillPicturesBefore2015(document, "Bill", false, true, true);
  int32_t next = 0;
  int32_t firstQuote = 0;
  int32_t secondQuote = 0;
  while (document.FindImageSource(next, firstQuote, secondQuote)) {
    FuzzCheck(next <= firstQuote && firstQuote < secondQuote, "picture quotes out of order");
    next = document.ReplaceImageSource(firstQuote, secondQuote, "Bill_files/Checked.jpg");
    if (next < 0) return;  // the memory ran out: the document is not whole
    FuzzCheck(next > firstQuote && next <= int32_t(document.Bytes().size()), "the picture search went back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const FuzzSandbox& sandbox = FuzzSandbox::Get();
  sandbox.Reset();
  std::string_view input = AsText(data, size);
  const DocumentRecords records = TakeRecords(input);
  const std::string templatePath = sandbox / "Blanks/Template.htm";
  WriteFuzzFile(templatePath, input);

  HtmlWordDocument document;
  if (document.Load(templatePath)) {
    CloneFirstRow(document);
    document.FillPlaceholders(ValueOf);
    SwitchPictures(document);
    FuzzCheck(document.Save(sandbox / "Filled.htm") || document.Bytes().empty(), "a filled document not saved");
  }
  FillBillDocument(records.bill, records.sums, templatePath, sandbox / "Bill.htm");
  FillContractDocument(records.contract, templatePath, sandbox / "Contract.htm");
  return 0;
}
