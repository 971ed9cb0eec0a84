// Switching a bill's check boxes in a template saved without Word's
// pictures (as LibreOffice saves it): every picture before the boxes is
// passed over, so a template of 1,000 and of 8,000 pictures, the last ten
// of them the boxes. The time should grow with the number of pictures, not
// with its square (the complexity line should read N).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/LargeDataSet.h"
#include "core/FileUtils.h"
#include "output/ContractDocuments.h"
#include "output/HtmlWordDocument.h"

namespace {

constexpr int kCheckBoxes = 10;

// Pictures of other sources (logos, stamps), then the check boxes.
std::string ManyPicturesTemplate(int pictures) {
  std::string html = "<html><body>\r\n";
  for (int i = 0; i < pictures - kCheckBoxes; ++i)
    html += "<p><img src=\"Bill_files/image" + std::to_string(i) + ".png\" name=\"Image" + std::to_string(i) +
            "\" width=\"13\"></p>\r\n";
  for (int i = 0; i < kCheckBoxes; ++i) html += "<p><img src=\"Bill_files/Unchecked.jpg\" width=\"13\"></p>\r\n";
  return html + "</body></html>\r\n";
}

void BM_CheckBoxesAfterManyPictures(benchmark::State& state) {
  const std::string folder = NewBenchFolder();
  const std::string path = folder + "/Bill.htm";
  const std::string html = ManyPicturesTemplate(static_cast<int>(state.range(0)));
  SafeWriteFile(path, html.data(), static_cast<int64_t>(html.size()));
  HtmlWordDocument document;
  for (auto _ : state) {
    state.PauseTiming();
    document.Load(path);
    state.ResumeTiming();
    SetBillPicturesFrom2015(document, "Bill", 2, true, false, true, false);
    benchmark::DoNotOptimize(document.Bytes().data());
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckBoxesAfterManyPictures)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
