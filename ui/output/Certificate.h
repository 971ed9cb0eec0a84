#pragma once
// The income certificate dialog: the user numbers and dates a certificate,
// chooses the year, the assignor and the contractor, ticks the contractor's
// paid bills of that year and fills Certificate.htm from their totals,
// which opens in the HTML editor. The dialog stays open for another
// certificate. A filled certificate writes the next certificate number
// (the number typed plus one) into Parameters.cfg; nothing else is stored.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TFCertificate : public QDialog {
  Q_OBJECT

 public:
  // Opens on the assignor, contractor and year given, as far as the lists
  // hold them; then runs FormCreate.
  TFCertificate(QWidget* owner, uint32_t employerId, uint32_t citizenId, int year);

  void FormCreate();
  // The contractor list follows the assignor and the year; the stored
  // contractor stays chosen when the list holds him.
  void CmbEmployerChange();
  // The bill list follows the chosen contractor and year; a change of year
  // keeps the contractor list.
  void CmbCitizenChange();
  void CmbYearChange();
  void BtnDocDateClick();
  void SpBtnAllClick();
  void SpBtnNoneClick();
  // Checks the number and the date, makes sure of the HTML editor, fills
  // and opens the certificate of the ticked bills; on success stores the
  // next number, else names the certificate that could not be written.
  void BtnBlankClick();

  QLabel* LblCertificate;
  QLabel* LblDocNumber;
  QLineEdit* EditDocNumber;
  QLabel* LblDocDate;
  QLineEdit* EditDocDate;
  QPushButton* BtnDocDate;
  QLabel* LblYear;
  QComboBox* CmbYear;
  QLabel* LblEmployer;
  QComboBox* CmbEmployer;
  QLabel* LblCitizen;
  QComboBox* CmbCitizen;
  QLabel* LblBills;
  QListWidget* ChkListBills;
  QToolButton* SpBtnAll;
  QToolButton* SpBtnNone;
  QPushButton* BtnBlank;
  QPushButton* BtnClose;

 private:
  void CreateControls();
  void PlaceControls();
  void FillYears(int year);
  int ChosenYear() const;
  void FillCertificateBills();
  void StoreNextNumber(int number);

  // The chosen assignor and contractor; 0 for none.
  uint32_t employerId_;
  uint32_t citizenId_;
};

// Runs TFCertificate, unless no assignor is left (none, or all deleted).
void ShowCertificateDialog(QWidget* owner, uint32_t employerId, uint32_t citizenId, int year);
