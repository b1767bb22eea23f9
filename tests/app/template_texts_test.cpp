// The words of the nine dialogs as the system has them, character for character (blanks and odd
// spellings included): every caption, every control's id, kind and text, the label that names
// each box, and how each box takes what is typed into it.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include "inspect_template.h"
#include "platform/scripted_user.h"

namespace credora::test {
namespace {

// IsOfKind maps each kind to one Qt widget class, so the enum names the class a template item must
// build.
enum Kind { Static, Button, Edit, Check, Group, List, Calendar, ScrollBar };

// One expected control: its template id, the widget kind it must be, and the exact text that
// Dialog::text reads back.
struct Control {
  int id;
  Kind kind;
  const char* text;
};

// dialog is compared with the template's id, and caption with the built window's title.
struct Words {
  int dialog;
  const char* caption;
  std::vector<Control> controls;  // every control of the dialog
};

// Placeholders that recur across dialogs are written once, so every copy is compared with the same
// characters.
constexpr const char* kSelect = "<Select via Find>";
constexpr const char* kAuto = "< Auto >";
// The runs of blanks inside the consent text are part of the expected words.
constexpr const char* kConsent =
    "I agree with the stock on hand and understand       that I might be held liable for any "
    "discrepencies.            (Tick the checkbox in consent or notify your administrator to "
    "resolve any issues immediately )";

// The rows follow the order of kTemplates, and the test pairs them by index before it checks that
// the ids agree. Within a dialog the order of controls is free, because each is looked up by id.
const Words kWords[] = {
    {1000,
     "Credora v1.0",
     {{1006, Static, "Workstation Shift"},
      {1007, Static, "Administrator"},
      {1010, Button, "Shift Start / End"},
      {1001, Button, "Add/Edit Account Details"},
      {1002, Button, "Loan Transaction"},
      {1003, Button, "Payment Transaction"},
      {1004, Button, "Account Report"},
      {1019, Button, "Branch Set-Up"},
      {1009, Button, "IN/OUT Stock"},
      {1011, Button, "Cashflow - Statement"},
      {1008, Static, "Admin Password"},
      {1005, Edit, ""},
      {1013, Button, "Clear"},
      {1012, Button, "ABOUT"},
      {2, Button, "EXIT"}}},
    {1500,
     "Branch Set-Up",
     {{1524, Static, "Fixed Loan Rate "},
      {1510, Edit, ""},
      {1515, Static, "% percentile (Decimals allowed)"},
      {1501, Static, "this is seen as the minimum"},
      {1526, Static, "Branch Number"},
      {1527, Edit, ""},
      {1502, Static, "Entity / Company Name "},
      {1516, Edit, ""},
      {1503, Static, "Address Line 1"},
      {1517, Edit, ""},
      {1504, Static, "Address Line 2"},
      {1518, Edit, ""},
      {1505, Static, "Address Line 3"},
      {1519, Edit, ""},
      {1506, Static, "Telephone Num."},
      {1520, Edit, ""},
      {1507, Static, "Facimile Num."},
      {1521, Edit, ""},
      {1508, Static, "Company Num."},
      {1522, Edit, ""},
      {1509, Static, "Company Vat/Tax Num."},
      {1523, Edit, ""},
      {1512, Static, "Last Shift Consultant"},
      {1525, Edit, ""},
      {1530, Static, "LAST Account Number"},
      {1531, Edit, ""},
      {1528, Static, "LAST Invoice Number"},
      {1532, Edit, ""},
      {1529, Static, "LAST Receipt Number"},
      {1533, Edit, ""},
      {1511, Button, "Apply"},
      {2, Button, "Exit"}}},
    {1600,
     "Stock Control",
     {{1601, Static, "Units on Hand"},
      {1603, Static, "<Auto fill>"},
      {1607, Static, "UNITS "},
      {1606, Edit, ""},
      {1605, Static, "REASON"},
      {1608, Edit, ""},
      {1604, Button, "BOOK - IN"},
      {1602, Button, "BOOK - OUT"},
      {2, Button, "EXIT"}}},
    {1700,
     "Shift Start",
     {{1701, Static, "Last Shift Rep Name"},
      {1702, Static, ""},
      {1703, Static, "Stock on Hand"},
      {1704, Static, ""},
      {1709, Group, ""},
      {1705, Check, kConsent},
      {1706, Static, "Authorized Rep name :"},
      {1707, Edit, ""},
      {1708, Button, "Start Shift"},
      {2, Button, "Exit"}}},
    // The labels of the boxes other than those the colour table names take ids of their own.
    {1800,
     "Add/Find/Edit",
     {{1801, Static, "Account #"},
      {1834, Static, "<Auto Fill>"},
      {1802, Static, "Client Surname"},
      {1816, Edit, ""},
      {1803, Static, "Client Name"},
      {1817, Edit, ""},
      {1804, Static, "Address Line 1"},
      {1818, Edit, ""},
      {1805, Static, "Address Line 2"},
      {1819, Edit, ""},
      {1806, Static, "Address Line 3"},
      {1820, Edit, ""},
      {1807, Static, "Suburb"},
      {1821, Edit, ""},
      {1808, Static, "City"},
      {1822, Edit, ""},
      {1809, Static, "ID number"},
      {1823, Edit, ""},
      {1810, Static, "Telephone #"},
      {1824, Edit, ""},
      {1811, Static, "Cellular #"},
      {1825, Edit, ""},
      {1830, Static, "Bank"},
      {1831, Edit, ""},
      {1832, Static, "Bank Card/Acc number"},
      {1833, Edit, ""},
      {1812, Static, "Next of Kin 1"},
      {1826, Edit, ""},
      {1813, Static, "Telephone #"},
      {1827, Edit, ""},
      {1814, Static, "Next of Kin 2"},
      {1828, Edit, ""},
      {1815, Static, "Telephone #"},
      {1829, Edit, ""},
      {1839, Button, "NEW ACCOUNT"},
      {1835, Button, "ADD/SUBMIT"},
      {1836, Button, "FIND"},
      {2, Button, "EXIT"},
      {1837, Static, "Browse thru records"},
      {1838, ScrollBar, ""},
      {1840, Static, "Fields highlighted in BLUE are optional"}}},
    {1900,
     "Find Account Details",
     {{1901, Static, "Account Number"},
      {1903, Edit, ""},
      {1902, Static, "Client ID number"},
      {1904, Edit, ""},
      {1906, Static, "You may enter Either as search criteria"},
      {1908, Static,
       "Partial (Incomplete) criteria allowed - but might by definition have undesired result"},
      {1905, Button, "FIND IT"},
      {2, Button, "EXIT / CANCEL"}}},
    {2000,
     "Loan Transaction",
     {{2004, Group, "Verification for Account Holder"},
      {2001, Static, "Client Account Num #"},
      {2002, Static, kSelect},
      {2005, Static, "Surname, First Name"},
      {2009, Static, kSelect},
      {2006, Static, "ID Number"},
      {2010, Static, kSelect},
      {2007, Static, "Telephone #"},
      {2011, Static, kSelect},
      {2008, Static, "NB :Confirm Visually"},
      {2003, Button, "FIND Account"},
      {2035, Static, "Amount Avail :"},
      {2036, Static, ""},
      {2037, Static, "Client has an Active Loan :"},
      {2038, Static, "<Auto>"},
      {2012, Static, "Loan Amount :"},
      {2013, Edit, ""},
      {2014, Static, "@"},
      {2015, Edit, ""},
      {2016, Static, "% per month >= minimum"},
      {2017, Static, "From Today :"},
      {2018, Static, ""},
      {2019, Static, "up to"},
      {2020, Static, "<Auto>"},
      {2034, Static, "[Below Left Select]"},
      {2021, Calendar, ""},
      {2022, Group, "Loan Detail"},
      {2024, Static, "Amount initial"},
      {2029, Static, "<Auto>"},
      {2025, Static, "Months Period"},
      {2030, Static, "<Auto>"},
      {2026, Static, "Rate of Loan"},
      {2031, Static, "<Auto>"},
      {2027, Static, "Total Owed"},
      {2032, Static, "<Auto>"},
      {2028, Static, "Installment min."},
      {2033, Static, "<Auto>"},
      {2023, Button, "INVOICE"},
      {2, Button, "EXIT"}}},
    {2100,
     "Payment Receipt",
     {{2104, Static, "Account #"},
      {2107, Static, kSelect},
      {2105, Static, "Client Surname"},
      {2108, Static, kSelect},
      {2106, Static, "Client ID #"},
      {2109, Static, kSelect},
      {2103, Button, "Find Account"},
      {2101, Static, "Payment Amount"},
      {2102, Edit, ""},
      {2112, Button, "Print Receipt"},
      {2111, Static, "<<<<<  Loan Transactions History  >>>>> [ Descending Order]"},
      {2110, List, ""},
      {2121, Static, "Last invoice #"},
      {2122, Static, kAuto},
      {2115, Static, "Active Loan"},
      {2116, Static, kAuto},
      {2113, Static, "Minimum Due"},
      {2114, Static, kAuto},
      {2117, Static, "Maximum Due"},
      {2118, Static, kAuto},
      {2119, Static, "Months Left"},
      {2120, Static, kAuto},
      {2123, Static, "Payable Date"},
      {2124, Static, kAuto},
      {2, Button, "Exit/Cancel"}}},
    {2200,
     "Account Report",
     {{2203, Group, "Under Review"},
      {2202, Static, "Account #"},
      {2206, Static, kSelect},
      {2205, Static, "ID Number"},
      {2208, Static, kSelect},
      {2204, Static, "Surname"},
      {2207, Static, kSelect},
      {2201, Button, "FIND "},
      {2209, Button, "REPORT"},
      {2, Button, "EXIT"}}},
};

// Every Kind has a case; the final return is reached only by a value outside the enum.
bool IsOfKind(QWidget* control, Kind kind) {
  switch (kind) {
    case Static:
      return qobject_cast<QLabel*>(control) != nullptr;
    case Button:
      return qobject_cast<QPushButton*>(control) != nullptr;
    case Edit:
      return qobject_cast<QLineEdit*>(control) != nullptr;
    case Check:
      return qobject_cast<QCheckBox*>(control) != nullptr;
    case Group:
      return qobject_cast<QGroupBox*>(control) != nullptr;
    case List:
      return qobject_cast<QTreeWidget*>(control) != nullptr;
    case Calendar:
      return qobject_cast<QCalendarWidget*>(control) != nullptr;
    case ScrollBar:
      return qobject_cast<QScrollBar*>(control) != nullptr;
  }
  return false;
}

TEST(TemplateWords, EveryControlHasItsIdKindAndText) {
  // Pairing by index needs both tables to have the same count.
  ASSERT_EQ(std::size(kWords), std::size(kTemplates));
  for (std::size_t i = 0; i < std::size(kWords); ++i) {
    const Words& words = kWords[i];
    const platform::DialogTemplate& t = *kTemplates[i];
    SCOPED_TRACE(words.dialog);
    EXPECT_EQ(t.id, words.dialog);
    // Nothing the table leaves out stands in the dialog either.
    std::map<int, int> tabled;
    // Counting each tabled id first lets the loop below spot a duplicated row, which would count
    // 2.
    for (const Control& control : words.controls) ++tabled[control.id];
    for (const platform::ItemTemplate& item : t.items) {
      // operator[] gives 0 for a template item missing from the table, and it also inserts that id
      // into the map.
      EXPECT_EQ(tabled[item.id], 1) << "control " << item.id;
    }
    // Because of those inserts, equal sizes here catch table rows the template lacks, as well as
    // ids repeated within the template.
    EXPECT_EQ(tabled.size(), t.items.size());
    // The built widgets are checked, not only the template, so each kind and text is what the
    // window really shows.
    Inspect(t, [&](platform::Dialog& dialog) {
      EXPECT_EQ(dialog.window()->windowTitle().toStdString(), words.caption);
      for (const Control& control : words.controls) {
        QWidget* widget = dialog.control(control.id);
        // ASSERT stops this callback at a missing control, before the kind check and text read use
        // the null widget.
        ASSERT_NE(widget, nullptr) << "control " << control.id;
        EXPECT_TRUE(IsOfKind(widget, control.kind)) << "control " << control.id;
        EXPECT_EQ(dialog.text(control.id), control.text) << "control " << control.id;
      }
    });
  }
}

// What a box makes of the same typing: capitals, digits only, as typed, or masked; and where
// it puts its text.
enum Habit { Capitals, Digits, AsTyped, Masked };

// right says whether the box must be aligned to the right.
struct Box {
  int dialog;
  int id;
  Habit habit;
  bool right;
};

const Box kBoxes[] = {
    {1000, 1005, Masked, false},   {1500, 1510, Capitals, true},  {1500, 1527, Digits, true},
    {1500, 1516, Capitals, false}, {1500, 1517, Capitals, false}, {1500, 1518, Capitals, false},
    {1500, 1519, Capitals, false}, {1500, 1520, Capitals, false}, {1500, 1521, Capitals, false},
    {1500, 1522, Capitals, false}, {1500, 1523, Capitals, false}, {1500, 1525, Capitals, false},
    {1500, 1531, Digits, true},    {1500, 1532, Digits, true},    {1500, 1533, Digits, true},
    {1600, 1606, Capitals, true},  {1600, 1608, Capitals, false}, {1700, 1707, Capitals, false},
    {1800, 1816, Capitals, false}, {1800, 1817, Capitals, false}, {1800, 1818, Capitals, false},
    {1800, 1819, Capitals, false}, {1800, 1820, Capitals, false}, {1800, 1821, Capitals, false},
    {1800, 1822, Capitals, false}, {1800, 1823, Digits, false},   {1800, 1824, Digits, false},
    {1800, 1825, Digits, false},   {1800, 1831, Capitals, false}, {1800, 1833, Digits, false},
    {1800, 1826, Capitals, false}, {1800, 1827, Capitals, false}, {1800, 1828, Capitals, false},
    {1800, 1829, Capitals, false}, {1900, 1903, Digits, true},    {1900, 1904, Digits, true},
    {2000, 2013, AsTyped, true},   {2000, 2015, AsTyped, true},   {2100, 2102, AsTyped, true},
};

TEST(TemplateWords, EveryBoxTakesTypingAsTabled) {
  // The sample mixes lower-case letters, digits, a point and a minus, so each habit keeps
  // something different: Capitals gives "AB1.5E-", Digits keeps "15", and AsTyped and Masked keep
  // all seven characters.
  const std::string typed = "ab1.5e-";
  const std::map<Habit, std::string> kept = {
      {Capitals, "AB1.5E-"}, {Digits, "15"}, {AsTyped, typed}, {Masked, typed}};
  for (const platform::DialogTemplate* t : kTemplates) {
    SCOPED_TRACE(t->id);
    // A fresh scripted user for each template keeps one dialog's reactions and problems out of the
    // next.
    platform::ScriptedUser user;
    user.on(t->id, [&](platform::ScriptContext& c) {
      std::size_t boxes = 0;
      for (const Box& box : kBoxes) {
        if (box.dialog != t->id) continue;
        ++boxes;
        c.type(box.id, typed);
        EXPECT_EQ(c.dialog().text(box.id), kept.at(box.habit)) << box.id;
        // A masked box shows something other than its text, so comparing what is shown with the
        // text detects the mask. Every other box must show exactly its text.
        const bool masked = c.shown(box.id) != c.dialog().text(box.id);
        EXPECT_EQ(masked, box.habit == Masked) << box.id;
        const auto* edit = qobject_cast<QLineEdit*>(c.dialog().control(box.id));
        ASSERT_NE(edit, nullptr) << box.id;
        // Only the right-alignment bit is tested; any other alignment flags do not matter.
        EXPECT_EQ((edit->alignment() & Qt::AlignRight) != 0, box.right) << box.id;
      }
      // Every box of the dialog is in the table.
      std::size_t edits = 0;
      for (const platform::ItemTemplate& item : t->items) {
        if (item.kind == platform::ItemKind::Edit) ++edits;
      }
      // The table rows met for this dialog must equal its edit items, so a box left out of kBoxes,
      // or tabled under the wrong dialog, fails here.
      EXPECT_EQ(boxes, edits);
      c.closeBox();
    });
    // This runs the dialog as Inspect does, but keeps the ScriptContext, which typing into boxes
    // needs.
    platform::DialogProc proc;
    platform::RunModal(*t, proc);
    EXPECT_TRUE(user.problems().empty());
  }
}

// The label beside each box names it, for the user and for a screen reader alike.
TEST(TemplateWords, EveryBoxIsNamedByItsLabel) {
  // Only dialogs with labelled boxes are listed, and templates with no entry are skipped by the
  // loop below.
  const std::map<int, std::map<int, const char*>> names = {
      {1500,
       {{1510, "Fixed Loan Rate "},
        {1527, "Branch Number"},
        {1516, "Entity / Company Name "},
        {1517, "Address Line 1"},
        {1518, "Address Line 2"},
        {1519, "Address Line 3"},
        {1520, "Telephone Num."},
        {1521, "Facimile Num."},
        {1522, "Company Num."},
        {1523, "Company Vat/Tax Num."},
        {1525, "Last Shift Consultant"},
        {1531, "LAST Account Number"},
        {1532, "LAST Invoice Number"},
        {1533, "LAST Receipt Number"}}},
      {1800,
       {{1816, "Client Surname"},
        {1817, "Client Name"},
        {1818, "Address Line 1"},
        {1819, "Address Line 2"},
        {1820, "Address Line 3"},
        {1821, "Suburb"},
        {1822, "City"},
        {1823, "ID number"},
        {1824, "Telephone #"},
        {1825, "Cellular #"},
        {1831, "Bank"},
        {1833, "Bank Card/Acc number"},
        {1826, "Next of Kin 1"},
        {1827, "Telephone #"},
        {1828, "Next of Kin 2"},
        {1829, "Telephone #"}}},
      {1900, {{1903, "Account Number"}, {1904, "Client ID number"}}},
      {2000, {{2013, "Loan Amount :"}}},
      {2100, {{2102, "Payment Amount"}}},
  };
  for (const platform::DialogTemplate* t : kTemplates) {
    const auto found = names.find(t->id);
    if (found == names.end()) continue;
    SCOPED_TRACE(t->id);
    Inspect(*t, [&](platform::Dialog& dialog) {
      for (const auto& [id, name] : found->second) {
        // The accessible name must equal the label text exactly, trailing blanks included, as in
        // "Fixed Loan Rate " for box 1510.
        EXPECT_EQ(dialog.control(id)->accessibleName().toStdString(), name) << id;
      }
    });
  }
}

}  // namespace
}  // namespace credora::test
