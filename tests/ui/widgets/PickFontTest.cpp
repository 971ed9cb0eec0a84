#include "ui/widgets/PickFont.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <cstring>
#include <functional>
#include <string>

#include "ui/kit/CommonDialogs.h"
#include "ui/kit/ModalRunner.h"
#include "ui/support/TestFonts.h"
#include "ui/support/UiSeams.h"

namespace {

FontSpec MakeSpec(const char* face, int size, bool bold, bool italic) {
  FontSpec spec{};
  std::strncpy(spec.FaceName, face, sizeof spec.FaceName - 1);
  spec.Size = size;
  spec.Bold = bold;
  spec.Italic = italic;
  return spec;
}

// The face the settings files carry by default, which no Linux machine has.
constexpr const char* MissingFace = "MS Sans Serif";

bool Installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

}  // namespace

TEST(PickFont, TakesTheChosenFontIntoTheSpec) {
  QFont offered;
  QFont choice(QString(40, QChar('F')), 14);
  choice.setBold(true);
  choice.setItalic(true);
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests, [&](const QFont& initial) {
    offered = initial;
    return std::optional<QFont>(choice);
  });
  FontSpec spec = MakeSpec("DejaVu Sans", 10, false, true);
  spec.FaceName[30] = 'x';  // beyond the name: cleared
  ASSERT_TRUE(PickFont(nullptr, spec));
  EXPECT_EQ(offered.family(), "DejaVu Sans");
  EXPECT_EQ(offered.pointSize(), 10);
  EXPECT_FALSE(offered.bold());
  EXPECT_TRUE(offered.italic());
  EXPECT_EQ(std::string(spec.FaceName), std::string(31, 'F')) << "at most 31 characters";
  EXPECT_EQ(spec.FaceName[31], '\0');
  EXPECT_EQ(spec.Size, 14);
  EXPECT_EQ(spec.Bold, 1);
  EXPECT_EQ(spec.Italic, 1);
}

TEST(PickFont, ClearsTheOldNameBehindAShorterOne) {
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests,
                                            [](const QFont&) { return std::optional<QFont>(QFont("Arial", 9)); });
  FontSpec spec = MakeSpec("DejaVu Sans Mono", 10, true, false);
  ASSERT_TRUE(PickFont(nullptr, spec));
  EXPECT_STREQ(spec.FaceName, "Arial");
  for (std::size_t i = 5; i < sizeof spec.FaceName; ++i) EXPECT_EQ(spec.FaceName[i], '\0') << i;
  EXPECT_EQ(spec.Bold, 0);
}

TEST(PickFont, CancelChangesNothing) {
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests,
                                            [](const QFont&) { return std::optional<QFont>(); });
  FontSpec spec = MakeSpec("DejaVu Sans", 10, true, false);
  const FontSpec before = spec;
  EXPECT_FALSE(PickFont(nullptr, spec));
  EXPECT_EQ(std::memcmp(&spec, &before, sizeof spec), 0);
}

// A stored face this machine lacks is offered as the family that really
// draws it, so the dialog starts on a font of its list.
TEST(PickFont, OffersTheInstalledFamilyThatDrawsAMissingFace) {
  if (Installed(MissingFace)) GTEST_SKIP() << MissingFace << " is installed here";
  QFont offered;
  ScopedAnswerer<FontDialogAnswerer> dialog(SetFontDialogAnswererForTests, [&](const QFont& initial) {
    offered = initial;
    return std::optional<QFont>();
  });
  FontSpec spec = MakeSpec(MissingFace, 10, true, false);
  EXPECT_FALSE(PickFont(nullptr, spec));
  EXPECT_NE(offered.family(), MissingFace);
  EXPECT_TRUE(Installed(offered.family())) << offered.family().toStdString();
  EXPECT_EQ(offered.family(), ShownFontFamily(spec));
  EXPECT_EQ(offered.pointSize(), 10);
  EXPECT_TRUE(offered.bold());
}

// OK in the real dialog keeps the stored face as long as the family that
// stands in for it stays chosen: the settings do not change by a look.
TEST(PickFont, TheStandInFamilyKeepsTheStoredFace) {
  if (Installed(MissingFace)) GTEST_SKIP() << MissingFace << " is installed here";
  struct Case {
    const char* name;
    std::function<void(QFont&)> change;
    const char* face;
    int size;
  };
  const Case cases[] = {
      {"nothing changed", [](QFont&) {}, MissingFace, 10},
      {"another size", [](QFont& font) { font.setPointSize(12); }, MissingFace, 12},
      {"another family", [](QFont& font) { font.setFamily(QStringLiteral("DejaVu Serif")); }, "DejaVu Serif", 10},
  };
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString started;
    ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
      auto* fonts = qobject_cast<QFontDialog*>(&dialog);
      if (fonts == nullptr) return static_cast<int>(QDialog::Rejected);
      QFont font = fonts->currentFont();
      started = font.family();
      c.change(font);
      fonts->setCurrentFont(font);
      dialog.accept();
      return dialog.result();
    });
    FontSpec spec = MakeSpec(MissingFace, 10, false, false);
    const FontSpec before = spec;
    ASSERT_TRUE(PickFont(nullptr, spec));
    EXPECT_EQ(started, ShownFontFamily(before));
    const FontSpec expected = MakeSpec(c.face, c.size, false, false);
    EXPECT_EQ(std::memcmp(&spec, &expected, sizeof spec), 0)
        << spec.FaceName << " " << spec.Size << (spec.Bold ? " bold" : "") << (spec.Italic ? " italic" : "");
  }
}

// OK in the real dialog without a change keeps every byte of the stored
// font: a style its family lacks here (the dialog can only start on the
// plain face), a size the dialog cannot take (0 reads as the default size),
// and whatever lies behind the face's terminating zero.
TEST(PickFont, OkWithoutAChangeKeepsEveryByte) {
  const char* const face = "DejaVu Math TeX Gyre";  // one plain face (fonts-dejavu-extra)
  const QString family = QString::fromLatin1(face);
  if (!HasFace(family, false, false) || HasFace(family, true, false) || HasFace(family, false, true) ||
      HasFace(family, true, true))
    GTEST_SKIP() << face << " is not installed here, or has more faces than the plain one";
  const struct {
    const char* name;
    int size;
    bool bold, italic;
  } cases[] = {{"italic", 11, false, true}, {"bold italic", 11, true, true}, {"bold", 11, true, false}, {"size 0", 0, false, false}};
  ScopedAnswerer<FontDialogAnswerer> real(SetFontDialogAnswererForTests, {});
  int shown = 0;
  ScopedAnswerer<ModalRunner> runner(SetModalRunnerForTests, [&](QDialog& dialog) {
    shown += qobject_cast<QFontDialog*>(&dialog) != nullptr;
    dialog.accept();
    return dialog.result();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FontSpec spec = MakeSpec(face, c.size, c.bold, c.italic);
    spec.FaceName[30] = 'x';
    const FontSpec before = spec;
    ASSERT_TRUE(PickFont(nullptr, spec));
    EXPECT_EQ(std::memcmp(&spec, &before, sizeof spec), 0)
        << spec.FaceName << " " << spec.Size << (spec.Bold ? " bold" : "") << (spec.Italic ? " italic" : "");
  }
  EXPECT_EQ(shown, 4);
}

TEST(ShownFontFamily, NamesAnInstalledFaceAsItIs) {
  EXPECT_EQ(ShownFontFamily(MakeSpec("DejaVu Serif", 10, false, false)), "DejaVu Serif");
  if (!Installed(MissingFace)) {
    EXPECT_NE(ShownFontFamily(MakeSpec(MissingFace, 10, false, false)), MissingFace);
  }
}
