// The roads of the program, end to end, on a fresh program folder (the
// shipped blanks and income codes, an empty Data folder): every record
// entered through its dialog from the main window's commands, every
// document, declaration, bank file, report and archive made through its
// window, and every file written on the way checked.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTestSupport.h"
#include "core/DataPaths.h"
#include "core/DefaultBanks.h"
#include "core/FileUtils.h"
#include "output/HtmlWordDocument.h"
#include "support/Cp1251.h"
#include "ui/dialogs/EditBank.h"
#include "ui/dialogs/EditCitizen.h"
#include "ui/dialogs/EditContract.h"
#include "ui/dialogs/EditContractTemplate.h"
#include "ui/dialogs/EditEmployer.h"
#include "ui/dialogs/EditOfficial.h"
#include "ui/dialogs/EditPayment.h"
#include "ui/dialogs/FixedSums.h"
#include "ui/main/DialogWiring.h"
#include "ui/main/SelectYear.h"
#include "ui/main/Settings.h"
#include "ui/output/BankFile.h"
#include "ui/output/BankList.h"
#include "ui/output/Certificate.h"
#include "ui/output/NAPDocNo6.h"
#include "ui/output/NapFile.h"
#include "ui/output/NapHistory.h"
#include "ui/output/SetupReport.h"
#include "ui/output/ShowReport.h"
#include "ui/output/YearReport.h"
#include "ui/print/PrintStringGrid.h"
#include "ui/support/PdfFile.h"
#include "ui/support/PdfPrinter.h"
#include "ui/widgets/CreateExcelTable.h"
#include "ui/registers/RegisterDialogs.h"
#include "ui/support/RecordedHtmlEditor.h"

namespace {

namespace fs = std::filesystem;

// A fresh program folder with the files the program ships with and every
// register dialog wired; the test starts the program when its day is set.
class Road : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    const std::string program = GetProgramDir();
    fs::copy(std::string(RESOURCES_DIR) + "/Blanks", program + "/Blanks", fs::copy_options::recursive);
    fs::copy_file(std::string(RESOURCES_DIR) + "/Income.txt", program + "/Income.txt");
    WireRegisterDialogs();
  }
  void TearDown() override {
    RegisterDialogOpeners = {};
    MainWindowTest::TearDown();
    editor_.reset();
    second_.reset();
  }

  // The program started on the folder, which holds no statutory sums: the
  // question that proposes them is asked once; OK opens their dialog,
  // driven by `fill`.
  void StartAnsweringTheSumsQuestion(int answer, const std::function<void(TFFixedSums&)>& fill = nullptr) {
    MessageBoxRecorder boxes;
    boxes.AnswerNext(answer);
    bool opened = false;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
      auto* sums = dynamic_cast<TFFixedSums*>(&shown);
      if (!sums || !fill) {
        ADD_FAILURE() << "start-up opened " << shown.objectName().toStdString();
        return static_cast<int>(QDialog::Rejected);
      }
      opened = true;
      fill(*sums);
      return sums->result();
    });
    StartShown();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Lines(0), (QStringList{"Не са въведени данни за нормативно определените",
                                           "суми и проценти за избраната година.", "Искате ли да ги въведете?"}));
    EXPECT_EQ(opened, answer == MbResult::Ok);
  }

  // The sums and rates of the statutory-sums dialog, in force from the
  // date its record shows.
  static void FillStatutorySums(TFFixedSums& sums, const char* minSalary, const char* maxIncome,
                                const char* invalidBase, const char* expenses = "25") {
    Type(sums.EditExpensesPercent1, expenses);
    Type(sums.EditExpensesPercent2, "10");
    Type(sums.EditExpensesPercent3, "40");
    Type(sums.EditTaxPercent, "10");
    Type(sums.EditMinSalary, minSalary);
    Type(sums.EditMinIncome, minSalary);
    Type(sums.EditMaxIncome, maxIncome);
    Type(sums.EditInvalidBase, invalidBase);
    // The funds for specialists (rows 3 and 4) are closed to entries.
    const char* const percents[] = {"10,52", "8,38", "8,22", "6,58", "2,8", "2,2", "4,8", "3,2"};
    QLineEdit* const edits[] = {sums.Edit11, sums.Edit12, sums.Edit21, sums.Edit22,
                                sums.Edit51, sums.Edit52, sums.Edit61, sums.Edit62};
    for (int i = 0; i < 8; ++i) Type(edits[i], percents[i]);
    sums.BtnSaveClick();
  }

  // The sums in force from 01.01 of the year: leva in 2025, euro in 2026.
  void EnterStatutorySums(const char* date, const char* minSalary, const char* maxIncome, const char* invalidBase,
                          const char* expenses = "25") {
    Show("Нормативно определени суми и проценти");
    Run<TFFixedSums>("CmNew", [&](TFFixedSums& sums) {
      Type(sums.EditDate, date);
      FillStatutorySums(sums, minSalary, maxIncome, invalidBase, expenses);
    });
  }

  // A bank that the built-in list does not have.
  void EnterBank() {
    Show("Банки");
    Run<TFEditBank>("CmNew", [](TFEditBank& bank) {
      Type(bank.EditName, "СИТИБАНК ЕВРОПА");
      Type(bank.EditBIC, "CITIBGSF");
      bank.BtnOkClick();
    });
  }

  // The assignor with one account at the bank (UTF-8) picked from the
  // built-in list.
  void EnterAssignor(const char* bank, const char* iban) {
    Show("Възложители");
    Run<TFEditEmployer>("CmNew", [&](TFEditEmployer& employer) {
      Type(employer.EditName, "Образование АД");
      Type(employer.EditBulstat, "121212129");
      Type(employer.EditTown, "София");
      Type(employer.EditRegion, "София-град");
      Type(employer.EditCounty, "Столична");
      Type(employer.EditTown2, "София");
      Type(employer.EditPostCode, "1000");
      Type(employer.EditAddress2, "ул. Раковски 1");
      Type(employer.EditReprName, "Петър Стоянов Петров");
      Type(employer.EditReprEgn, "7503051234");
      const int bankItem = employer.CmbBank[0]->findText(QString::fromUtf8(bank));
      ASSERT_GE(bankItem, 0) << bank;
      employer.CmbBank[0]->setCurrentIndex(bankItem);
      employer.CmbBank[0]->activated(bankItem);
      Type(employer.EditIBAN[0], iban);
      employer.BtnOkClick();
    });
  }

  void EnterOfficial() {
    Show("Служебни лица");
    Run<TFEditOfficial>("CmNew", [](TFEditOfficial& official) {
      Type(official.EditName, "Мария Петрова Колева");
      Type(official.EditEgn, "7501010010");
      Type(official.EditPosition, "Главен счетоводител");
      official.ChkAccountant->setChecked(true);
      official.ChkReportMaker->setChecked(true);
      official.ChkCarrier->setChecked(true);
      Type(official.EditAddress, "ул. Витоша 2");
      official.CmbCounty->setEditText("Столична");
      official.CmbRegion->setEditText("София-град");
      Type(official.EditIDNumber, "645123456");
      Type(official.EditIDDate, "01.06.2020");
      Type(official.EditIDRelease, "МВР София");
      official.BtnOkClick();
    });
  }

  // The contractor, paid at the bank (UTF-8) of the banks register.
  void EnterContractor(const char* bank, const char* iban) {
    Show("Изпълнители");
    Run<TFEditCitizen>("CmNew", [&](TFEditCitizen& citizen) {
      Type(citizen.EditName, "Анна Иванова Колева");
      Type(citizen.EditEgn, "8506120048");
      Type(citizen.EditAddress, "ул. Шипка 5");
      const int bankItem = citizen.CmbBank->findText(QString::fromUtf8(bank));
      ASSERT_GE(bankItem, 0) << bank;
      citizen.CmbBank->setCurrentIndex(bankItem);
      Type(citizen.EditIBAN, iban);
      citizen.BtnSaveClick();
    });
  }

  void EnterTemplate() {
    Show("Шаблони за договори");
    Run<TFEditContractTemplate>("CmNew", [](TFEditContractTemplate& contractTemplate) {
      Type(contractTemplate.EditName, "Граждански договор");
      contractTemplate.BtnOkClick();
    });
  }

  void EnterContract(const char* date, const char* expires) {
    Show("Изпълнители");
    SelectRecord(1);
    Run<TFEditContract>("CmNewContract", [&](TFEditContract& contract) {
      contract.CmbEmployer->setCurrentIndex(contract.CmbEmployer->findData(1));
      contract.CmbEmployerChange();
      Type(contract.EditDate, date);
      Type(contract.EditExpireDate, expires);
      Type(contract.EditSum, "3000");
      contract.CmbTemplate->setCurrentIndex(contract.CmbTemplate->findData(1));
      contract.BtnPrintClick();
      contract.BtnOkClick();
    });
  }

  // A paid bill of the contractor's only contract, with its document
  // filled; the document is checked by the caller.
  void EnterBill(const char* date, const char* from, const char* to, const char* sum, const char* paidOn) {
    Show("Изпълнители");
    SelectRecord(1);
    Run<TFEditPayment>("CmNewPayment", [&](TFEditPayment& bill) {
      Type(bill.EditDocDate, date);
      bill.CmbFrom->setEditText(QString::fromUtf8(from));
      bill.CmbTo->setEditText(QString::fromUtf8(to));
      Type(bill.EditSum, sum);
      bill.ChkPayed->setChecked(true);
      Type(bill.EditDate, paidOn);
      bill.CmbInsureType->setCurrentIndex(2);
      bill.CmbInsureType->activated(2);
      bill.BtnPrintClick();
      bill.BtnSaveClick();
    });
  }

  // Triggers the main window's command; each window it opens is given to
  // `answer`, which says whether it knew the window.
  void RunCommand(const char* command, const std::function<bool(QDialog&)>& answer) {
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& shown) {
      if (!answer(shown)) ADD_FAILURE() << command << " opened " << shown.objectName().toStdString();
      return shown.result();
    });
    ASSERT_TRUE(Command(command)->isEnabled()) << command;
    Command(command)->trigger();
  }

  // The path dialog of an agency file takes the path.
  static bool AnswerPath(QDialog& shown, const std::string& path) {
    auto* file = dynamic_cast<TFNapFile*>(&shown);
    if (!file) return false;
    file->CmbFileName->setEditText(QString::fromStdString(path));
    file->BtnOkClick();
    return true;
  }

  // The certificate of the contractor's bills paid in the working year,
  // or in another year when one is given, all ticked, from his row of the
  // contractors register. Another year is chosen as the user chooses it,
  // then the assignor again for the contractors paid in that year, and the
  // contractor.
  void MakeCertificate(int year = 0) {
    Show("Изпълнители");
    SelectRecord(1);
    RunCommand("CmCertificate", [year](QDialog& shown) {
      auto* certificate = dynamic_cast<TFCertificate*>(&shown);
      if (!certificate) return false;
      if (year != 0) {
        certificate->CmbYear->setCurrentIndex(certificate->CmbYear->findData(year));
        certificate->CmbEmployerChange();
        certificate->CmbCitizen->setCurrentIndex(certificate->CmbCitizen->findData(1));
        certificate->CmbCitizenChange();
      }
      certificate->SpBtnAllClick();
      certificate->BtnBlankClick();
      return true;
    });
  }

  // Declaration No 1: its records generated when asked, then those of
  // the year (only the corrections when asked) written to the path; the
  // protocol follows.
  void WriteDeclarationNo1(bool generate, int year, const std::string& path, bool corrections) {
    RunCommand("CmNapDocNo1", [&](QDialog& shown) {
      auto* history = dynamic_cast<TFNapHistory*>(&shown);
      if (!history) return AnswerPath(shown, path);
      if (generate) history->CmAutoCreateFileClick();
      history->CmbYear->setCurrentIndex(history->CmbYear->findData(year));
      history->CmbYearChange();
      if (corrections)
        history->CmCreateNapCorrectedFileClick();
      else
        history->CmCreateNapFileClick();
      return true;
    });
  }

  // The bank file of the bills paid last month, as the dialog proposes it.
  void WriteBankFile(const std::string& path) {
    RunCommand("CmBankFile", [&](QDialog& shown) {
      if (dynamic_cast<TFBankList*>(&shown)) return true;
      auto* bankFile = dynamic_cast<TFBankFile*>(&shown);
      if (!bankFile) return false;
      bankFile->EditFileName->setText(QString::fromStdString(path));
      bankFile->BtnOkClick();
      return true;
    });
  }

  // Declaration No 6 of the month, its sums as computed.
  void WriteDeclarationNo6(const char* month, const std::string& path) {
    RunCommand("CmNapDocNo6", [&](QDialog& shown) {
      auto* docNo6 = dynamic_cast<TFNAPDocNo6*>(&shown);
      if (!docNo6) return AnswerPath(shown, path);
      docNo6->CmbMonth1->setCurrentIndex(docNo6->CmbMonth1->findText(month));
      docNo6->CmbMonth1Change();
      docNo6->BtnFileClick();
      return true;
    });
  }

  // The report of the period opened, printed into the PDF file and
  // exported to the file; the pages the print dialog laid it out on.
  int RunReportCommand(const char* command, const char* from, const char* to, const std::string& pdfPath,
                       const std::string& exportPath) {
    PdfPrinter printer(pdfPath);
    int pages = 0;
    RunCommand(command, [&](QDialog& shown) {
      if (auto* setup = dynamic_cast<TFSetupReport*>(&shown)) {
        setup->CmbFromDate->setEditText(from);
        setup->CmbToDate->setEditText(to);
        setup->BtnOkClick();
      } else if (auto* report = dynamic_cast<TFShowReport*>(&shown)) {
        report->show();
        report->CmPrintClick();
        report->CmExcelClick();
      } else if (auto* print = dynamic_cast<TFPrintStringGrid*>(&shown)) {
        pages = print->VerticalPages() * print->HorizontalPages();
        print->BtnOkClick();
      } else if (auto* table = dynamic_cast<TFCreateExcelTable*>(&shown)) {
        table->EditFileName->setText(QString::fromStdString(exportPath));
        table->EditExcelFileName->setText(QString::fromStdString(editor_->Path()));
        table->BtnOkClick();
      } else {
        return false;
      }
      return true;
    });
    return pages;
  }

  // A whole PDF of the pages, each of which draws text.
  static void ExpectPrinted(const std::string& path, int pages) {
    ASSERT_TRUE(FileExists(path)) << path;
    const PdfFile pdf = ReadPdfFile(path);
    EXPECT_TRUE(pdf.whole) << path;
    ASSERT_EQ(static_cast<int>(pdf.pages.size()), pages) << path;
    for (std::size_t page = 0; page < pdf.pages.size(); ++page)
      EXPECT_TRUE(pdf.pages[page].contains(" Tj")) << path << ": page " << page + 1;
  }

  // The annual report of the year: shown, its document filled and its XML
  // written to the path.
  void WriteYearReport(const char* year, const std::string& path) {
    RunCommand("CmYearReport", [&](QDialog& shown) {
      auto* report = dynamic_cast<TFYearReport*>(&shown);
      if (!report) return AnswerPath(shown, path);
      report->CmbYear->setCurrentIndex(report->CmbYear->findText(year));
      report->CmbReportComboChange();
      report->BtnReportClick();
      report->BtnBlankClick();
      report->BtnFileClick();
      return true;
    });
  }

  // A bill changed through its dialog from the bills register.
  void ChangeBillSum(uint32_t id, const char* sum) {
    Show("Сметки за изплатени суми");
    SelectRecord(id);
    Run<TFEditPayment>("CmEdit", [&](TFEditPayment& bill) {
      Type(bill.EditSum, sum);
      bill.BtnSaveClick();
    });
  }

  // The one line of a declaration file of the contractor: month and year,
  // the start of the days fields, the code and days worked, the insurable
  // income and the correction flag.
  static std::string DeclarationLine(const char* month, const char* days, const char* worked, const char* income,
                                     const char* correction) {
    return Cp(std::string(month) + ",\"121212129\",\"8506120048\",0,\"КОЛЕВА\",\"АИ\",14," + days +
              ",0,0,0,0,0,0,0,0,\"" + worked + ",0,0,0,0,0,0,0,0,\"\",0,\"0000\",0.00,0.00," + income +
              ",8.22,6.58,4.80,3.20,0.00,0.00,0.00,2.80,2.20,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0," + correction +
              ",\"175320864\"\r\n");
  }

  // A file of the road as it must be written.
  static std::string Expected(const std::string& name) { return std::string(FIXTURES_DIR) + "/wholeroad/" + name; }

  // The whole table file: its header and the lines (UTF-8) in order.
  static void ExpectTable(int tableCode, const std::vector<std::string>& lines) {
    std::vector<std::string> stored;
    for (const std::string& line : lines) stored.push_back(Cp(line));
    EXPECT_EQ(ReadTable(tableCode), HeaderOf(tableCode) + CrLfLines(stored)) << "table " << tableCode;
  }

  // A filled document: no placeholder left, and each text (UTF-8) in it.
  static void ExpectDocument(const std::string& path, const std::vector<std::string>& texts) {
    HtmlWordDocument document;
    ASSERT_TRUE(document.Load(path)) << path;
    EXPECT_FALSE(document.FindFirstPlaceholder()) << path;
    const std::string html = platform::Cp1251ToUtf8(ReadTextFile(path));
    for (const std::string& text : texts) EXPECT_NE(html.find(text), std::string::npos) << path << ": " << text;
  }

  // The editor was last asked to open the file.
  void ExpectOpened(const std::string& path) const {
    ASSERT_FALSE(editor_->Started().empty());
    EXPECT_EQ(editor_->Started().back(), (std::vector<std::string>{editor_->Path(), path}));
  }

  // The data archived into Backup, then restored by the program started
  // on a second, fresh program folder, which closes after the restore.
  void ArchiveAndRestoreIntoASecondFolder(const std::string& archive) {
    {
      FileDialogAnswer answer(archive);
      Command("CmZipFiles")->trigger();
    }
    window.reset();
    FreeAllTables();
    second_ = std::make_unique<TestFolder>();
    InitDataFolder();
    WriteWorkingYear(2026);
    StartAnsweringTheSumsQuestion(MbResult::Cancel);
    FileDialogAnswer answer(archive);
    Command("CmUnzipFiles")->trigger();
    EXPECT_FALSE(window->isVisible());
  }

  // The files lying directly in the folder, by name.
  static std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Each archived folder holds the same files, byte for byte, in both
  // program folders.
  void ExpectSameFiles(const std::string& first, const std::string& second, const std::string& folder) {
    const std::string from = JoinPath(first, folder), to = JoinPath(second, folder);
    EXPECT_EQ(FilesIn(to), FilesIn(from)) << folder;
    for (const std::string& name : FilesIn(from))
      EXPECT_EQ(ReadTextFile(JoinPath(to, name)), ReadTextFile(JoinPath(from, name))) << folder << "/" << name;
  }

  std::unique_ptr<RecordedHtmlEditor> editor_;
  std::unique_ptr<TestFolder> second_;
};

// Today is 10.02.2026; the working year is 2026. The statutory sums are
// entered through their register, not at the start-up's proposal.
class WholeRoad : public Road {
 protected:
  void SetUp() override {
    Road::SetUp();
    platform::SetLocalTimeForTests(Today(10, 2, 2026));
    WriteWorkingYear(2026);
    StartAnsweringTheSumsQuestion(MbResult::Cancel);
    editor_ = std::make_unique<RecordedHtmlEditor>();
  }
};

TEST_F(WholeRoad, FromTheStatutorySumsToTheRestoredArchive) {
  MessageBoxRecorder boxes;
  const std::string program = GetProgramDir();
  EnterStatutorySums("01.01.2025", "1077", "4130", "660");
  EnterStatutorySums("01.01.2026", "620,20", "2111,64", "337,45");
  ExpectTable(TableFixedSums, {
      "01.01.2025;25.00;10.00;40.00;;;10.00;1077.00;1077.00;4130.00;660.00;10.52;8.38;8.22;6.58;;;;;2.80;2.20;4.80;3.20",
      "01.01.2026;25.00;10.00;40.00;;;10.00;620.20;620.20;2111.64;337.45;10.52;8.38;8.22;6.58;;;;;2.80;2.20;4.80;3.20"});

  EnterBank();
  EnterAssignor("ОБЕДИНЕНА БЪЛГАРСКА БАНКА", "BG50UBBS80021012345678");
  // The new folder's banks are the built-in ones; the new bank follows them.
  EXPECT_EQ(LinesOf(TableBanks, "").size(), 1u + CountDefaultBanks() + 1);
  EXPECT_EQ(LinesOf(TableBanks, "29;"), (std::vector<std::string>{"29;;СИТИБАНК ЕВРОПА;CITIBGSF"}));
  ExpectTable(TableEmployers, {
      "1;;Образование АД;121212129;София;;;;ул. Раковски 1;;София-град;Столична;София;1000;;Петър Стоянов Петров;7503051234"});
  ExpectTable(TableBankAccounts, {"1;2;BG50UBBS80021012345678"});

  EnterOfficial();
  ExpectTable(TableOfficials, {
      "1;;;Мария Петрова Колева;7501010010;Главен счетоводител;;1;1;;1;ул. Витоша 2;Столична;София-град;645123456;01.06.2020;МВР София"});

  EnterContractor("ОБЕДИНЕНА БЪЛГАРСКА БАНКА", "BG89UBBS80021087654321");
  ExpectTable(TableCitizens, {
      "1;;;Анна Иванова Колева;;8506120048;;2;;;;;ул. Шипка 5;;;;;;2;BG89UBBS80021087654321"});

  EnterTemplate();
  ExpectTable(TableTemplates, {"1;;Граждански договор;Contract_001"});
  EXPECT_EQ(ReadTextFile(program + "/Blanks/Contract_001.htm"), ReadTextFile(program + "/Blanks/ContractTemplate.htm"));
  ExpectOpened(program + "/Blanks/Contract_001.htm");

  EnterContract("01.12.2025", "31.12.2026");
  ExpectTable(TableContracts, {"1;;00001;01.12.2025;1;;1;3000.00;31.12.2026;307;1"});
  ExpectDocument(program + "/Documents/2025_12_01_00001.htm", {"Анна Иванова Колева", "Образование АД", "00001"});
  ExpectOpened(program + "/Documents/2025_12_01_00001.htm");

  // December 2025 in two halves: the first paid in leva in December, with
  // the statutory amounts of 2025, the second in euro in January 2026;
  // then January 2026.
  EnterBill("20.12.2025", "01.12.2025", "15.12.2025", "1000", "20.12.2025");
  ExpectDocument(program + "/Bill.htm", {"Анна Иванова Колева", "1000.00"});
  EnterBill("31.12.2025", "16.12.2025", "31.12.2025", "800", "15.01.2026");
  ExpectDocument(program + "/Bill.htm", {"Анна Иванова Колева", "800.00"});
  EnterBill("30.01.2026", "01.01.2026", "31.01.2026", "600", "30.01.2026");
  ExpectDocument(program + "/Bill.htm", {"Анна Иванова Колева", "600.00"});
  ExpectOpened(program + "/Bill.htm");
  ExpectTable(TablePayments, {
      "1;;1;20.12.2025;1000.00;01.12.2025;15.12.2025;1;1;00001;20.12.2025;;;;;1;;14;;25.000;10.000;1077.00;1077.00;4130.00;660.00;8.220;6.580;;;;;2.800;2.200;4.800;3.200;;1",
      "2;;1;15.01.2026;800.00;16.12.2025;31.12.2025;1;1;00002;31.12.2025;;;;;1;;14;;25.000;10.000;620.20;620.20;2111.64;337.45;8.220;6.580;;;;;2.800;2.200;4.800;3.200;;1",
      "3;;1;30.01.2026;600.00;01.01.2026;31.01.2026;1;1;00003;30.01.2026;;;;;1;;14;;25.000;10.000;620.20;620.20;2111.64;337.45;8.220;6.580;;;;;2.800;2.200;4.800;3.200;;1"});
  ExpectTable(TableMonthBillsSums, {
      "1;;;11;;;;1000.00;250.00;750.00;750.00;750.00;49.35;;;16.50;24.00;89.85;;;910.15;61.65;;;21.00;36.00",
      "1;12;2025;11;;;;;;;;750.00;49.35;;;16.50;24.00;;;;;61.65;;;21.00;36.00",
      "2;;;9;;383.47;;800.00;200.00;600.00;600.00;600.00;39.48;;;13.20;19.20;71.88;528.12;52.81;675.31;49.32;;;16.80;28.80",
      "2;12;2025;9;;383.47;;;;;;600.00;39.48;;;13.20;19.20;;;;;49.32;;;16.80;28.80",
      "3;;;21;;;;600.00;150.00;450.00;450.00;450.00;29.61;;;9.90;14.40;53.91;396.09;39.61;506.48;36.99;;;12.60;21.60",
      "3;1;2026;21;;;;;;;;450.00;29.61;;;9.90;14.40;;;;;36.99;;;12.60;21.60"});
  // The certificate of 2026: the two bills paid in January (800 + 600,
  // tax 52.81 + 39.61).
  MakeCertificate();
  ExpectDocument(program + "/Certificate.htm", {"Анна Иванова Колева", "8506120048", "1400.00", "92.42", "Образование АД"});
  ExpectOpened(program + "/Certificate.htm");
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text.toStdString();

  // January 2026 in the file of 2026; December 2025, paid in January,
  // in the file of 2025, in leva: the currency of the declared year.
  WriteDeclarationNo1(true, 2026, program + "/EMPL2026.TXT", false);
  EXPECT_EQ(ReadTextFile(program + "/EMPL2026.TXT"), DeclarationLine("1,2026", "0,31", "2100\",21", "450.00", "0"));
  ExpectDocument(program + "/Protocol.htm", {"Мария Петрова Колева", "Образование АД"});
  ExpectOpened(program + "/Protocol.htm");
  WriteDeclarationNo1(false, 2025, program + "/EMPL2025.TXT", false);
  EXPECT_EQ(ReadTextFile(program + "/EMPL2025.TXT"), DeclarationLine("12,2025", "1,0", "2000\",20", "1923.50", "0"));

  // The January bill grows: only its month is declared again, corrected.
  // Each record is kept in the currency of its month: December 2025 in
  // leva, January 2026 in euro.
  ChangeBillSum(3, "700");
  WriteDeclarationNo1(true, 2026, program + "/CORR2026.TXT", true);
  EXPECT_EQ(ReadTextFile(program + "/CORR2026.TXT"), DeclarationLine("1,2026", "0,31", "2100\",21", "525.00", "1"));
  ExpectTable(TableNapHistory, {
      "1;1;12;2025;;;1;10.02.2026;10:01:00;;14;20;1;;;;;;;;;;02000;;8.220;6.580;;;;;2.800;2.200;4.800;3.200;1923.50",
      "1;1;1;2026;;;1;10.02.2026;10:02:00;1;14;21;;;;;;31;;;;;02100;1;8.220;6.580;;;;;2.800;2.200;4.800;3.200;525.00;;1",
      "1;1;1;2026;;;1;10.02.2026;10:00:00;;14;21;;;;;;31;;;;;02100;1;8.220;6.580;;;;;2.800;2.200;4.800;3.200;450.00;;1"});
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  for (std::size_t box = 0; box < 3; ++box)
    EXPECT_EQ(boxes.Lines(box), (QStringList{"Файлът е създаден успешно.", "Броят на записите е 1."}));

  // Bills 2 and 3, paid in January, go to the bank and lose their mark;
  // the assignor's bank has a layout of its own.
  WriteBankFile(program + "/Bank.txt");
  EXPECT_EQ(ReadTextFile(program + "/Bank.txt"), Cp(CrLfLines({
      "20260210BG50UBBS800210123456781266.20              2    ",
      "UBBSBGSFBG89UBBS800210876543218506120048Анна Иванова Колева                675.31         Плащане по граждански договор                                         ",
      "UBBSBGSFBG89UBBS800210876543218506120048Анна Иванова Колева                590.89         Плащане по граждански договор                                         "})));
  const std::vector<std::string> bills = LinesOf(TablePayments, "");
  ASSERT_EQ(bills.size(), 4u);
  EXPECT_TRUE(bills[1].ends_with(";;1")) << "bill 1 was paid in December";
  EXPECT_TRUE(bills[2].ends_with("4.800;3.200")) << bills[2];
  EXPECT_TRUE(bills[3].ends_with("4.800;3.200")) << bills[3];

  WriteDeclarationNo6("01.2026", program + "/NRA62007.TXT");
  EXPECT_EQ(ReadTextFile(program + "/NRA62007.TXT"), Cp("\"121212129\",\"ОБРАЗОВАНИЕ АД\",0,\"\",\"\",\"\",01,2026,31/01/2026,0,4,166.51,,56.25,,90.00,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\"175320864\"\r\n\x1A"));
  ASSERT_EQ(boxes.Boxes().size(), 5u);
  EXPECT_EQ(boxes.Lines(3), (QStringList{"Файлът", QString::fromStdString(program + "/Bank.txt"), "е създаден успешно."}));
  EXPECT_EQ(boxes.Lines(4), (QStringList{QString::fromStdString("Файлът " + program + "/NRA62007.TXT"), "е създаден успешно."}));

  // The bills of both years; the dues of one month, as they are of one year.
  const struct {
    const char* command;
    const char* from;
  } reports[] = {{"CmReport1", "01.12.2025"}, {"CmReport2", "01.12.2025"}, {"CmReport3", "01.12.2025"},
                 {"CmReport4", "01.01.2026"}};
  for (const auto& [command, from] : reports) {
    const std::string path = program + "/" + command + ".csv";
    const std::string pdf = program + "/" + command + ".pdf";
    const int pages = RunReportCommand(command, from, "31.01.2026", pdf, path);
    EXPECT_GT(pages, 0) << command;
    ExpectPrinted(pdf, pages);
    EXPECT_EQ(ReadTextFile(path), ReadTextFile(Expected(std::string("Report") + command[8] + ".csv"))) << command;
    ExpectOpened(path);
  }
  EXPECT_EQ(boxes.Boxes().size(), 5u) << boxes.Boxes().back().text.toStdString();

  WriteYearReport("2025", program + "/SPR73_1.xml");
  // The contractor's income of 2025, paid in leva, in the euro of the report.
  EXPECT_EQ(ReadTextFile(program + "/SPR73_1.xml"), ReadTextFile(Expected("SPR73_1.xml")));
  ExpectDocument(program + "/Spravka_73.htm", {"Анна Иванова Колева", "511.29"});
  ExpectOpened(program + "/Spravka_73.htm");
  ASSERT_EQ(boxes.Boxes().size(), 6u);
  EXPECT_EQ(boxes.Lines(5), (QStringList{"Файлът", QString::fromStdString(program + "/SPR73_1.xml"), "е създаден успешно."}));

  const std::string archive = program + "/Backup/ContractsData.zip";
  ArchiveAndRestoreIntoASecondFolder(archive);
  ASSERT_EQ(boxes.Boxes().size(), 8u);
  EXPECT_EQ(boxes.Lines(6), (QStringList{"Данните са архивирани успешно.", "Създаден е файл", QString::fromStdString(archive)}));
  EXPECT_EQ(boxes.Lines(7), (QStringList{"Данните са възстановени успешно от файл", QString::fromStdString(archive),
                                         "Програмата трябва да се рестартира."}));
  for (const char* folder : {"", "Data", "Blanks", "NapFiles"}) ExpectSameFiles(program, second_->Path(), folder);
}

// A new user's first steps on a truly empty program folder (no settings,
// no table), today 31.12.2026: the start-up proposes the statutory sums of
// the working year, the banks come from the built-in list and the official
// holidays are generated, so a bill for 15-31.12.2026 counts 11 work days
// (24 and 25 December are holidays) and the bank file names the assignor's
// bank by its BIC.
class FirstDay : public Road {
 protected:
  void SetUp() override {
    Road::SetUp();
    platform::SetLocalTimeForTests(Today(31, 12, 2026));
  }
};

TEST_F(FirstDay, FromAnEmptyFolderToTheBankFileAndTheDeclaration) {
  const std::string program = GetProgramDir();
  StartAnsweringTheSumsQuestion(MbResult::Ok, [](TFFixedSums& sums) {
    EXPECT_EQ(sums.EditDate->text(), "01.01.2026");
    FillStatutorySums(sums, "620,20", "2111,64", "337,45");
  });
  editor_ = std::make_unique<RecordedHtmlEditor>();
  MessageBoxRecorder boxes;
  ExpectTable(TableFixedSums, {
      "01.01.2026;25.00;10.00;40.00;;;10.00;620.20;620.20;2111.64;337.45;10.52;8.38;8.22;6.58;;;;;2.80;2.20;4.80;3.20"});
  EXPECT_EQ(LinesOf(TableBanks, "4;"), (std::vector<std::string>{"4;;БАНКА ДСК;STSABGSF"}));
  const std::vector<std::string> holidays = LinesOf(TableHolidays, "");
  EXPECT_EQ(holidays[1].substr(0, 10), "01.01.2009");
  EXPECT_EQ(holidays.back().substr(0, 10), "26.12.2027");

  // Step 1: the settings, with the HTML editor.
  RunCommand("CmSettings", [&](QDialog& shown) {
    auto* settings = dynamic_cast<TFSettings*>(&shown);
    if (!settings) return false;
    settings->EditEditorExe->setText(QString::fromStdString(editor_->Path()));
    settings->BtnOkClick();
    return true;
  });
  EXPECT_TRUE(FileExists(BuildContractsCfgPath()));
  // Step 2: the working year, confirmed; it has its sums now.
  RunCommand("CmYear", [](QDialog& shown) {
    auto* year = dynamic_cast<TFSelectYear*>(&shown);
    if (!year) return false;
    EXPECT_EQ(year->CmbYear->currentText(), "2026");
    year->BtnOkClick();
    return true;
  });

  EnterAssignor("БАНКА ДСК", "BG21STSA93000012345678");
  ExpectTable(TableBankAccounts, {"1;4;BG21STSA93000012345678"});
  EnterOfficial();
  EnterTemplate();
  EnterContractor("БАНКА ДСК", "BG60STSA93000087654321");
  EnterContract("01.12.2026", "31.12.2026");
  EnterBill("31.12.2026", "15.12.2026", "31.12.2026", "1000", "31.12.2026");
  ExpectDocument(program + "/Bill.htm", {"Анна Иванова Колева", "1000.00", "БАНКА ДСК", "STSABGSF"});
  EXPECT_EQ(LinesOf(TableMonthBillsSums, "1;12;2026;").at(0).substr(0, 13), "1;12;2026;11;");
  EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text.toStdString();

  // In January the December bill goes to the bank and to the agency.
  platform::SetLocalTimeForTests(Today(5, 1, 2027));
  WriteBankFile(program + "/Bank.txt");
  const std::string bankFile = platform::Cp1251ToUtf8(ReadTextFile(program + "/Bank.txt"));
  EXPECT_TRUE(bankFile.starts_with("OMP;DP;20270105;STSABGSF;BG21STSA93000012345678;Образование АД")) << bankFile;
  EXPECT_NE(bankFile.find("\r\nDP;Анна Иванова Колева                ;STSABGSF;BG60STSA93000087654321;БАНКА ДСК"),
            std::string::npos)
      << bankFile;
  WriteDeclarationNo1(true, 2026, program + "/EMPL2026.TXT", false);
  EXPECT_EQ(ReadTextFile(program + "/EMPL2026.TXT"), DeclarationLine("12,2026", "15,31", "1100\",11", "750.00", "0"));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Lines(1), (QStringList{"Файлът е създаден успешно.", "Броят на записите е 1."}));
}

// January 2026, the usual round for 2025: one bill of 2500.00 leva for
// December 2025 with 20 % expenses (an insurable income of 2000.00),
// entered with the working year 2026.
class JanuaryRound : public Road {
 protected:
  void SetUp() override {
    Road::SetUp();
    platform::SetLocalTimeForTests(Today(15, 1, 2026));
    WriteWorkingYear(2026);
    StartAnsweringTheSumsQuestion(MbResult::Cancel);
    editor_ = std::make_unique<RecordedHtmlEditor>();
    EnterStatutorySums("01.01.2025", "1077", "4130", "660", "20");
    EnterAssignor("ОБЕДИНЕНА БЪЛГАРСКА БАНКА", "BG50UBBS80021012345678");
    EnterOfficial();
    EnterContractor("ОБЕДИНЕНА БЪЛГАРСКА БАНКА", "BG89UBBS80021087654321");
    EnterTemplate();
    EnterContract("01.12.2025", "31.12.2026");
    EnterBill("31.12.2025", "01.12.2025", "31.12.2025", "2500", "31.12.2025");
  }

  // The program (re)started with the working year.
  void StartIn(int workingYear) {
    editor_.reset();
    window.reset();
    FreeAllTables();
    WriteWorkingYear(workingYear);
    StartShown();
    editor_ = std::make_unique<RecordedHtmlEditor>();
  }

  void GenerateDeclarationNo1() {
    RunCommand("CmNapDocNo1", [](QDialog& shown) {
      auto* history = dynamic_cast<TFNapHistory*>(&shown);
      if (history) history->CmAutoCreateFileClick();
      return history != nullptr;
    });
  }

  // The annual report of 2025, the year chosen as the user chooses it.
  void WriteYearReportOf2025(const std::string& path) {
    RunCommand("CmYearReport", [&](QDialog& shown) {
      auto* report = dynamic_cast<TFYearReport*>(&shown);
      if (!report) return AnswerPath(shown, path);
      report->CmbYear->setCurrentIndex(report->CmbYear->findData(2025));
      report->CmbYearChange();
      report->BtnReportClick();
      report->BtnFileClick();
      return true;
    });
  }
};

// Whichever working year the program showed when the declaration records
// were generated, and across a closed window or a restart, the files of
// 2025 are the same, in leva, as those made with 2025 shown: the 2500.00
// bill is declared with its insurable income of 2000.00.
TEST_F(JanuaryRound, The2025FilesDoNotDependOnTheYearShown) {
  enum class Writing { InTheSameWindow, InAWindowOpenedAgain, AfterARestart };
  const struct {
    const char* name;
    int workingYear;
    Writing writing;
  } rounds[] = {
      {"working year 2025", 2025, Writing::InTheSameWindow},
      {"working year 2026, one window", 2026, Writing::InTheSameWindow},
      {"working year 2026, the window opened again", 2026, Writing::InAWindowOpenedAgain},
      {"working year 2026, the program started again", 2026, Writing::AfterARestart},
  };
  const std::string program = GetProgramDir();
  const std::vector<std::string> paths = {program + "/EMPL2021.TXT", program + "/NRA62007.TXT",
                                          program + "/SPR73_1.xml", program + "/Certificate.htm"};
  std::vector<std::string> first;
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.name);
    fs::remove(DataTablePath(TableNapHistory));
    StartIn(round.workingYear);
    MessageBoxRecorder boxes;
    if (round.writing != Writing::InTheSameWindow) GenerateDeclarationNo1();
    if (round.writing == Writing::AfterARestart) StartIn(round.workingYear);
    WriteDeclarationNo1(round.writing == Writing::InTheSameWindow, 2025, paths[0], false);
    WriteDeclarationNo6("12.2025", paths[1]);
    WriteYearReportOf2025(paths[2]);
    MakeCertificate(2025);
    EXPECT_EQ(boxes.Boxes().size(), 3u);  // the three agency files written
    std::vector<std::string> files;
    for (const std::string& path : paths) files.push_back(ReadTextFile(path));
    if (first.empty()) {
      first = files;
      EXPECT_EQ(files[0], DeclarationLine("12,2025", "1,31", "2000\",20", "2000.00", "0"));
      EXPECT_NE(files[1].find(",12,2025,31/12/2025,0,4,296.00,,100.00,,160.00,"), std::string::npos) << files[1];
      EXPECT_NE(files[2].find("<income>2500.00</income>"), std::string::npos) << files[2];
      ExpectDocument(paths[3], {"Анна Иванова Колева", "2500.00 лв."});
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_EQ(files[i], first[i]) << paths[i];
      fs::remove(paths[i]);
    }
  }
}

}  // namespace
