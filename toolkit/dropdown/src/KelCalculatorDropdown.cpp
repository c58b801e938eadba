// The calculator drop-down: the edit shows the current number; panel keys,
// characters typed into the edit and characters typed while the pop-up has
// the keyboard drive the accumulator, one pending operator and the memory.

#include "dropdown/KelCalculatorDropdown.h"

#include "DropDownScopes.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "windowing/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

using namespace winapi;

namespace {

// The value of an ASCII digit character, else -1.
Integer DigitValue(Char C) {
    return C >= u'0' && C <= u'9' ? Integer(C - u'0') : -1;
}

// A number in the general format, 15 significant digits, always as a plain
// decimal: the calculator reads no exponent back, so "1.23457e+06" would
// turn the next operation into "Error".
std::string GeneralDigits(TCalcNumber X) {
    if (X == 0) return "0"; // no "-0"
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.15Lg", X);
    std::string Text = Buffer;
    if (Text.find('e') == std::string::npos) return Text;
    // Far from 1: as many decimals as 15 significant digits need.
    const int Exponent = int(std::floor(std::log10(std::fabs(X))));
    // For 0.00001234 the exponent is -5, which gives 19 decimals; the trailing zeros are then cut
    // and "0.00001234" remains. For 1e20 the result would be negative, so it is held at 0 and the
    // number prints as a whole number.
    const int Decimals = std::max(0, 14 - Exponent);
    // The first call only measures. One extra place is needed for the terminating zero that
    // snprintf writes, and pop_back removes it again.
    Text.resize(size_t(std::snprintf(nullptr, 0, "%.*Lf", Decimals, X)) + 1);
    std::snprintf(Text.data(), Text.size(), "%.*Lf", Decimals, X);
    Text.pop_back();
    // Zeros are cut only behind a decimal point; in a whole number such as 100 they belong to the
    // value.
    if (Text.find('.') != std::string::npos) {
        while (Text.back() == '0')
            Text.pop_back();
        if (Text.back() == '.') Text.pop_back();
    }
    return Text;
}

} // namespace

const TClassInfo& TKelCalculatorDropdown::StaticClassInfo() {
    using C = TKelCalculatorDropdown;
    static const TClassInfo Info = WithEditProperties(
        TClassBuilder<C, TKelCustomDropDown>()
            .Property(u"CalcButtonAppearance", &C::CalcButtonAppearance, &C::SetCalcButtonAppearance)
            .Property(u"ShowThousandSeparator", &C::ShowThousandSeparator, &C::SetShowThousandSeparator)
            .Default(false)
            // No stored default: always written.
            .Property(u"Precision", &C::Precision, &C::SetPrecision)
            .Build(),
        {true, 230, 0, 0xFFFFFF}, true);
    return Info;
}

TKelCalculatorDropdown::TKelCalculatorDropdown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>()) {
    // With a precision of 2, ShowNumber prints one third as "0.33"; a negative precision selects
    // the general format. FSigned holds while the pop-up is closed: DoBeforeDropDown lowers it and
    // SettleDropUpValue raises it again.
    FDropDownColor = 0xFFFFFF;
    FDropDownWidth = 230;
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    FEditType = etValidChars;
    FValidChars = u"0123456789,.C+-*/=";
    FPrecision = 2;
    FSigned = true;
}

TKelCalculatorDropdown::~TKelCalculatorDropdown() = default;

// ---- Text and numbers ----

std::optional<TCalcNumber> TKelCalculatorDropdown::TextNumber() const {
    // Grouping is removed first, so with a point as decimal separator "1,234.50" reads as 1234.5.
    // An empty text, a lone minus and "Error" count as 0, while texts such as "12-3" or "1.2.3"
    // give no number at all.
    const String Text = StripThousandSeparators(ReadText());
    if (Text.empty() || Text == u"-" || Text == u"Error") return TCalcNumber(0);
    // Only a plain decimal number: a sign, digits and one decimal separator.
    const Char DS = GetDecimalSeparator();
    // The number is rebuilt with a point because from_chars ignores the locale and accepts no
    // other decimal separator.
    std::string Plain;
    Plain.reserve(Text.size());
    bool Digits = false, Separator = false;
    for (size_t I = 0; I < Text.size(); ++I) {
        const Char C = Text[I];
        if (C == u'-' && I == 0) {
            Plain += '-';
        } else if (C >= u'0' && C <= u'9') {
            Plain += char(C);
            Digits = true;
        } else if (C == DS && !Separator) {
            Plain += '.';
            Separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!Digits) return std::nullopt;
    TCalcNumber Result = 0;
    const auto [End, Failure] =
        std::from_chars(Plain.data(), Plain.data() + Plain.size(), Result, std::chars_format::fixed);
    // The whole text must be consumed, and a value too large for the type is refused instead of
    // being cut to a limit.
    if (Failure != std::errc() || End != Plain.data() + Plain.size() || !std::isfinite(Result))
        return std::nullopt;
    return Result;
}

TCalcNumber TKelCalculatorDropdown::ShownNumber() const {
    // Hides the difference between 0 and a text that is no number. The steps that must report an
    // error or leave the memory alone call TextNumber instead.
    return TextNumber().value_or(0);
}

bool TKelCalculatorDropdown::ShowNumber(TCalcNumber X) {
    // While the pop-up is open, FOldText is put back on return, so intermediate results do not
    // become the text a cancel restores. The other methods that write the text during an opening
    // use the same guard.
    TKeepOldText Keep(FOldText, FDroppedDown);
    if (!std::isfinite(X)) {
        SetText(u"Error");
        return false;
    }
    char Buffer[64];
    std::string Digits;
    const int Length = FPrecision < 0 ? std::snprintf(Buffer, sizeof Buffer, "%Lg", X)
                                      : std::snprintf(Buffer, sizeof Buffer, "%.*Lf", int(FPrecision), X);
    // snprintf returns the full length even when it had to cut the output. The buffer holds 63
    // characters and the terminator, so a length of 64 or more is printed again into a string of
    // the right size.
    if (Length < int(sizeof Buffer)) {
        Digits = Buffer;
    } else {
        // Numbers far beyond 10^50 print longer than the buffer.
        Digits.resize(size_t(Length) + 1);
        std::snprintf(Digits.data(), Digits.size(), "%.*Lf", int(FPrecision), X);
        Digits.resize(size_t(Length));
    }
    if (Digits.starts_with("-") && Digits.find_first_not_of("-0.") == std::string::npos)
        Digits.erase(0, 1); // no "-0.00" for a tiny negative result
    String Text(Digits.begin(), Digits.end());
    for (Char& C : Text)
        if (C == u'.') C = GetDecimalSeparator();
    SetText(Text);
    if (FEditType == etMoney) ApplyMoneyGrouping();
    MarkModified(true);
    return true;
}

void TKelCalculatorDropdown::ShowError() {
    TKeepOldText Keep(FOldText, FDroppedDown);
    // The accumulator is reset so that a failed step does not flow into the next one.
    FPrevval = 0;
    SetText(u"Error");
}

TCalcNumber TKelCalculatorDropdown::Value() {
    // Reading the value of an empty edit also writes "0" into it. The number returned is the one
    // shown, rounded to the displayed decimals.
    if (ReadText().empty()) {
        TKeepOldText Keep(FOldText, FDroppedDown);
        SetText(u"0");
    }
    return ShownNumber();
}

void TKelCalculatorDropdown::SetValue(TCalcNumber AValue) {
    TKeepOldText Keep(FOldText, FDroppedDown);
    String Text;
    // Up to 15 significant digits are written whatever the precision: 0.125 stays "0.125", where
    // ShowNumber with a precision of 2 would round it.
    for (const char C : GeneralDigits(AValue))
        Text += C == '.' ? GetDecimalSeparator() : Char(C);
    SetText(Text);
}

void TKelCalculatorDropdown::SetShowThousandSeparator(bool Value) {
    if (FShowThousandSeparator == Value) return;
    FShowThousandSeparator = Value;
    // The edit type has to change before the number is written again, because ShowNumber groups
    // the digits only for etMoney.
    SetEditType(Value ? etMoney : etFloat);
    TKeepOldText Keep(FOldText, FDroppedDown);
    ShowNumber(ShownNumber());
}

bool TKelCalculatorDropdown::NegativeEntryDue() const {
    // Straight after an operator a minus starts a negative number, so "5*-3" can be typed.
    // Otherwise a new entry must be due and the text be empty, "0" or "Error"; on a result such as
    // "12" the minus subtracts.
    if (FLastop == 0) return true;
    if (!FNewval) return false;
    const String Text = ReadText();
    return Text.empty() || Text == u"0" || Text == u"Error";
}

void TKelCalculatorDropdown::SetCaretAfterValue(Integer Chars) {
    // Caret positions include the prefix: with a prefix of two characters, one character of value
    // puts the caret at 3.
    SetSelStart(Integer(FPrefix.size()) + Chars);
    SetSelLength(0);
}

// ---- The operations ----

void TKelCalculatorDropdown::DoCalc() {
    TKeepOldText Keep(FOldText, FDroppedDown);
    if (ReadText().empty() || ReadText() == u"Error") SetText(u"0");
    const std::optional<TCalcNumber> Entry = TextNumber();
    if (!Entry) return ShowError();
    const TCalcNumber X = *Entry;
    TCalcNumber Result = FPrevval;
    // Applies the pending operator to the accumulator and the number shown: 0 adds, 1 multiplies,
    // 2 subtracts, 3 divides. With -1 nothing is pending and the number becomes the accumulator.
    // In "8-3=" the minus stores 8, and "=" then computes 8 - 3.
    switch (FPrevop) {
    case 0:
        Result = X + FPrevval;
        break;
    case 1:
        Result = FPrevval * X;
        break;
    case 2:
        Result = FPrevval - X;
        break;
    case 3:
        if (X == 0) return ShowError();
        Result = FPrevval / X;
        break;
    default:
        Result = X;
        break;
    }
    if (!std::isfinite(Result)) return ShowError();
    // The accumulator keeps the unrounded result while the edit shows the rounded one. With two
    // decimals, "10/3*3=" therefore gives 10.00, although 3.33 was shown in between.
    FPrevval = Result;
    ShowNumber(FPrevval);
    FNewval = true;
}

void TKelCalculatorDropdown::DoAdd() {
    // DoCalc must run before the new operator is stored, since it applies the previous one.
    // Operators therefore work strictly from left to right: "2+3*4=" gives 20. The other three
    // operators follow the same order.
    DoCalc();
    FPrevop = 0;
}

void TKelCalculatorDropdown::DoMultiply() {
    DoCalc();
    FPrevop = 1;
}

void TKelCalculatorDropdown::DoSubtract() {
    DoCalc();
    FPrevop = 2;
}

void TKelCalculatorDropdown::DoDivide() {
    DoCalc();
    FPrevop = 3;
}

void TKelCalculatorDropdown::DoEquals() {
    DoCalc();
    TKeepOldText Keep(FOldText, FDroppedDown);
    if (ReadText().empty()) SetText(u"0");
    FPrevop = -1;
    // After "=" the accumulator takes the number as shown. "10/3=" followed by "*3=" thus
    // continues from 3.33 and gives 9.99 with two decimals.
    if (ReadText() != u"Error") FPrevval = ShownNumber();
    // After "=" a new entry is due, also when the result is "Error".
    FNewval = true;
}

void TKelCalculatorDropdown::DoPercent() {
    TKeepOldText Keep(FOldText, FDroppedDown);
    if (ReadText().empty() || ReadText() == u"Error") SetText(u"0");
    const std::optional<TCalcNumber> X = TextNumber();
    if (!X) return ShowError();
    // The percentage is taken of the accumulator, and the pending operator stays: in "200+10%" the
    // edit changes to 20, and "=" then gives 220. With an accumulator of 0 the result is 0.
    const TCalcNumber Percent = FPrevval * *X / 100;
    if (!std::isfinite(Percent)) return ShowError();
    SetValue(Percent);
}

// ---- The pop-up ----

void TKelCalculatorDropdown::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm) return;
    // The panel is created and filled once and then kept for later openings.
    if (!FKelButtonPanel) {
        FKelButtonPanel = Create<TCustomButtonPanel>(this);
        FKelButtonPanel->SetParent(FDropDownForm);
        FKelButtonPanel->SetKelDropDown(this);
        FKelButtonPanel->SetHeight(150);
        FKelButtonPanel->InitButtons();
    }
    SetControl(FKelButtonPanel);
    FKelButtonPanel->OnButtonClick = [this](TObject* Sender, Integer Index) {
        HandleButtonClick(Sender, Index);
    };
}

void TKelCalculatorDropdown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (FKelButtonPanel) {
        FKelButtonPanel->SetButtonAppearance(FCalcButtonAppearance.get());
        FKelButtonPanel->SetColor(FDropDownColor);
        FKelButtonPanel->ArrangeButtons();
    }
    FSigned = false;
    // A new entry is due, so the first digit replaces the value shown. FLastop at -1 makes that
    // value count as an entered number: with 12 in the edit and nothing pending, "+", "3" and "="
    // give 15.
    FNewval = true;
    FDecim = 0;
    FLastop = -1;
    FCalcClosed = false;
}

void TKelCalculatorDropdown::SettleDropUpValue(bool Cancel) {
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    FSigned = true;
    // A cancelled calculation leaves no pending operation behind for the
    // next opening (the value shown is the one of this opening again).
    if (Cancel) FPrevop = -1;
}

// ---- Panel keys ----

void TKelCalculatorDropdown::HandleButtonClick(TObject*, Integer Index) {
    if (!FKelButtonPanel || Index < 0 || Index >= FKelButtonPanel->Buttons()->Count()) return;
    BeforeCalcKey();
    const Integer T = FKelButtonPanel->Buttons()->GetItem(Index)->Tag();
    // FDecim is the divisor for the next decimal digit, and 0 means that whole digits are being
    // entered. These keys end the entry of decimals.
    if ((T >= 10 && T <= 14) || (T >= 16 && T <= 18)) FDecim = 0;
    // At the maximum length the digits, the sign and the separator are refused, while operators,
    // "=" and the memory keys go on working.
    if ((T >= 0 && T <= 9) || T == 14 || T == 15)
        if (MaxLength() > 0 && Integer(ReadText().size()) >= MaxLength()) return;
    TKeepOldText Keep(FOldText, FDroppedDown);
    // A key that leaves the text alone (the memory keys, an operator that
    // only replaces the pending one) leaves the caret where typing goes on.
    const String TextBefore = ReadText();
    const Integer CaretBefore = SelStart(), SelectedBefore = SelLength();
    switch (T) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
        TCalcNumber V = ShownNumber();
        // On a plain 0, or when a new entry is due, the digit replaces the text, which avoids a
        // leading zero. A zero with decimals begun is different: in "0.05" the digits must be
        // added.
        if ((V != 0 || FDecim != 0) && !FNewval) {
            // A negative entry grows away from zero, as typing it would.
            const TCalcNumber Digit = V < 0 ? -T : T;
            if (FDecim > 0) {
                // After "1" and the separator FDecim is 10. The digit 2 gives 1 + 2/10 = 1.2 and
                // raises FDecim to 100; the digit 5 then gives 1.2 + 5/100 = 1.25.
                V = V + Digit / FDecim;
                FDecim *= 10;
            } else {
                V = V * 10 + Digit;
            }
            ShowNumber(V);
        } else {
            SetText(IntToStr(T));
            FNewval = false;
        }
        FLastop = -1;
        break;
    }
    case 10:
    case 11:
    case 12:
    case 13:
        // An operator applies the pending one only when a number was entered
        // since the last operator; otherwise it just replaces it.
        if (FLastop == -1) {
            if (T == 10)
                DoAdd();
            else if (T == 11)
                DoSubtract();
            else if (T == 12)
                DoMultiply();
            else
                DoDivide();
        }
        // Translates the key's tag into the operator code DoCalc uses: 10 adds, 11 subtracts, 12
        // multiplies and 13 divides. FLastop at 0 then records that an operator was the last key,
        // so another one right after it only changes FPrevop.
        FPrevop = T == 10 ? 0 : T == 11 ? 2 : T == 12 ? 1 : 3;
        FLastop = 0;
        break;
    case 14: {
        String Text = ReadText();
        const size_t Minus = Text.find(u'-');
        if (Minus != String::npos)
            Text.erase(Minus, 1);
        else
            Text.insert(0, 1, u'-');
        SetText(Text);
        FLastop = -1;
        break;
    }
    case 15: {
        const Char DS = GetDecimalSeparator();
        // When a new entry is due, the separator starts it as "0" and the separator. If the number
        // already contains one, no second is added.
        if (FNewval) SetText(u"0");
        if (ReadText().find(DS) == String::npos) SetText(ReadText() + DS);
        FDecim = 10;
        FNewval = false;
        FLastop = -1;
        break;
    }
    case 16:
    case 30:
    case 32:
        SetText(u"0");
        // Accumulator and pending operator are dropped together; the memory keeps its value.
        FPrevval = 0;
        FPrevop = -1;
        FLastop = -1;
        break;
    case 17:
        DoEquals();
        FLastop = -1;
        break;
    case 18:
        DoPercent();
        FLastop = -1;
        break;
    case 31:
        // The last digit is removed only while no operator is pending. SetValue first rewrites the
        // number without grouping or trailing zeros, so "1,234" becomes "1234" and then "123".
        if (FPrevop < 0) {
            SetValue(ShownNumber());
            const String S = ReadText();
            SetText(S.substr(0, S.empty() ? 0 : S.size() - 1));
        }
        break;
    case 33:
        FMVal = 0;
        break;
    case 34:
        ShowNumber(FMVal);
        // The recalled number counts as entered, so an operator pressed next applies the pending
        // operation to it.
        FLastop = -1;
        break;
    case 35:
    case 36: {
        // A text that is no number leaves the memory as it was.
        const std::optional<TCalcNumber> X = TextNumber();
        // Tag 35 stores the number, and tag 36 adds it to the memory: 5 in memory and 3 shown give
        // 8. The sum is tested first, so one that is too large leaves the memory unchanged.
        if (X && std::isfinite(*X + (T == 36 ? FMVal : 0))) FMVal = *X + (T == 36 ? FMVal : 0);
        break;
    }
    case 37: {
        const TCalcNumber V = ShownNumber();
        // The root of a negative number is shown as "Error" without being computed. The reciprocal
        // below treats 0 in the same way, since it would divide by zero.
        if (V >= 0)
            ShowNumber(std::sqrt(V));
        else
            SetText(u"Error");
        FLastop = -1;
        break;
    }
    case 38: {
        const TCalcNumber V = ShownNumber();
        if (V == 0)
            SetText(u"Error");
        else
            ShowNumber(1 / V);
        FLastop = -1;
        break;
    }
    default:
        break;
    }
    MarkModified(true);
    if (ReadText() == TextBefore) {
        SetSelStart(CaretBefore);
        SetSelLength(SelectedBefore);
    }
}

// ---- Characters typed into the edit ----

bool TKelCalculatorDropdown::CalcKeyPress(Char& Key) {
    // Returns true when the edit is still to handle the character itself, and false when it was
    // used or refused here. Operators, "=", "%" and "C" act in the switch and then end at the
    // character test below, so they are not inserted into the text.
    TKeepOldText Keep(FOldText, FDroppedDown);
    const Char DS = GetDecimalSeparator();
    // An operator typed right after another only replaces the pending one,
    // as on the panel; else it applies the pending operation first.
    const auto Operator = [this](void (TKelCalculatorDropdown::*Apply)(), Integer Op) {
        if (FLastop == 0)
            FPrevop = Op;
        else
            (this->*Apply)();
        FLastop = 0;
    };
    switch (Key) {
    case u'-':
        if (NegativeEntryDue()) {
            SetText(u"-");
            SetCaretAfterValue(1);
            FNewval = false;
            FLastop = -1;
            return false;
        }
        // On a result it subtracts wherever the caret stands; within an
        // entry, at its start, it is the entry's sign.
        if (SelStart() != 0 || FNewval) {
            Operator(&TKelCalculatorDropdown::DoSubtract, 2);
            return false;
        }
        break;
    case u'\r':
    case u'=':
        DoEquals();
        FLastop = -1;
        break;
    case u'%':
        DoPercent();
        FLastop = -1;
        break;
    case u'*':
        Operator(&TKelCalculatorDropdown::DoMultiply, 1);
        break;
    case u'+':
        Operator(&TKelCalculatorDropdown::DoAdd, 0);
        break;
    case u'/':
        Operator(&TKelCalculatorDropdown::DoDivide, 3);
        break;
    case u'C':
    case u'c':
        SetText(u"0");
        FNewval = true;
        FPrevop = -1;
        FLastop = -1;
        break;
    default:
        break;
    }
    if (Key == DS && EntryDue()) {
        // A new entry may start with its decimal separator.
        SetText(String(u"0") + DS);
        SetCaretAfterValue(2);
        FNewval = false;
        FLastop = -1;
        return false;
    }
    if (!IsDigitChar(Key) && Key != DS && Key != 8 && Key != u'-') return false;
    FLastop = -1;
    const String Text = ReadText();
    // A digit typed on "Error" replaces it, as the panel's digit keys do.
    if ((Text == u"0" || Text == u"Error" || FNewval) && Text != u"-" && IsDigitChar(Key)) {
        SetText(String(1, Key));
        SetCaretAfterValue(1);
        FNewval = false;
        return false;
    }
    // Deleting the last remaining character leaves "0" instead of an empty edit.
    if (Text.size() == 1 && Key == 8) {
        SetText(u"0");
        SetCaretAfterValue(1);
        return false;
    }
    if (Key == GetThousandSeparator()) return false;
    if (Key == DS && Text.find(DS) != String::npos) return false;
    return true;
}

void TKelCalculatorDropdown::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: {
        Char Key = Char(Message.WParam);
        // With the editor disabled the character is dropped before CalcKeyPress sees it, so typed
        // operators do not change the calculation either.
        if (!FEditorEnabled || !CalcKeyPress(Key)) {
            Message.Result = 0;
            return;
        }
        Message.WParam = Key;
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    case WM_KEYDOWN:
        // Enter in the open pop-up closes it: the pending operation is
        // applied first, so the closing events see the result.
        if (Message.WParam == VK_RETURN && FDroppedDown) DoEquals();
        TKelCustomDropDown::WndProc(Message);
        // The inherited handling has to delete first; only then can it be seen whether the edit
        // was left empty and needs its "0".
        if (Message.WParam == VK_DELETE && (ReadText().empty() || ReadText() == u"Error")) {
            TKeepOldText Keep(FOldText, FDroppedDown);
            SetText(u"0");
        }
        return;
    default:
        TKelCustomDropDown::WndProc(Message);
        return;
    }
}

// ---- Characters and keys at the pop-up ----

void TKelCalculatorDropdown::ForwardFormKeyPress(TObject* Sender, Char& Key) {
    // Backspace already acted on its key-down.
    if (Key != 8) TKelCustomDropDown::ForwardFormKeyPress(Sender, Key);
    ProcessPopupKey(Key);
}

void TKelCalculatorDropdown::ProcessPopupKey(Char Key) {
    // The forwarded character has already run through the edit's key
    // handling, which applied operators, "=", "%" and "C"; here only what
    // belongs to the pop-up remains, so every character acts once.
    BeforeCalcKey();
    if (IsDigitChar(Key) && MaxLength() > 0 && Integer(ReadText().size()) >= MaxLength()) return;
    // Enter keeps the value and Escape, character 27, cancels. A digit only records that an entry
    // has begun, so that the next one is added to it instead of replacing it.
    if (Key == u'\r') {
        HideDropDown(false);
    } else if (Key == 27) {
        HideDropDown(true);
    } else if (DigitValue(Key) >= 0) {
        FNewval = false;
    }
}

void TKelCalculatorDropdown::ForwardFormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    TKelCustomDropDown::ForwardFormKeyDown(Sender, Key, Shift);
    // Tab and F4 close the pop-up and keep the value shown.
    if (Key == VK_TAB || Key == VK_F4) {
        HideDropDown(false);
    } else if (Key == VK_BACK) {
        TKeepOldText Keep(FOldText, FDroppedDown);
        String Text = ReadText();
        if (!Text.empty()) Text.pop_back();
        // Removing the only digit leaves "0", so "7" becomes "0" and the edit does not go empty.
        if (Text.empty() || Text == u"Error") Text = u"0";
        SetText(Text);
        // Typing goes on at the end of the entry.
        SetCaretAfterValue(Integer(Text.size()));
    }
}

// ---- Style ----

void TKelCalculatorDropdown::DoSetComponentStyle(TKelStyle AStyle) {
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    // A custom style leaves the key colours as the program set them. For other styles the
    // inherited call comes first, since the part after the presets reads ButtonAppearance().
    if (AStyle == tsCustom) return;
    TButtonAppearance* C = FCalcButtonAppearance.get();
    struct TPreset {
        TKelStyle Style;
        TColor Border, BorderHot, Color, ColorHot, ColorDown, GlowHot, Font, Text, Special, Checked, Disabled;
    };
    static const TPreset Presets[] = {
        {tsOffice2019White, 0xABABAB, 0xF2E1D5, 0xFFFFFF, 0xF2E1D5, 0xE3BDA3, 0xFFFFFF, 0x444648, 0x444648,
         0xB0784A, 0xF2E1D5, 0xD4D4D4},
        {tsOffice2019Gray, 0x808080, 0x969696, 0xD4D4D4, 0x969696, 0x666666, 0xB8BBBE, 0xFFFFFF, 0x232425,
         0x1E1F20, 0x969696, 0x4D4D4D},
        {tsOffice2019Black, 0x686868, 0xB5B5B5, 0x444444, 0x686868, 0x828282, 0x3B3B3B, 0xFFFFFF, 0xF1F1F1,
         0xFFFFFF, 0x505050, 0xD4D4D4},
    };
    // The three styles in the table have fixed colours. Each colour is given to both ends of its
    // gradient, which makes the keys flat, and the hot border also serves the pressed and checked
    // states. A match returns, so the general part below is not reached.
    for (const TPreset& P : Presets) {
        if (P.Style != AStyle) continue;
        C->SetBorderColor(P.Border);
        C->SetBorderColorHot(P.BorderHot);
        C->SetBorderColorDown(P.BorderHot);
        C->SetColor(P.Color);
        C->SetColorTo(P.Color);
        C->SetColorHot(P.ColorHot);
        C->SetColorHotTo(P.ColorHot);
        C->SetColorDown(P.ColorDown);
        C->SetColorDownTo(P.ColorDown);
        C->SetGlowColorHot(P.GlowHot);
        C->SetGlowColorDown(clNone);
        C->Font()->SetColor(P.Font);
        C->SetTextColor(P.Text);
        C->SetSpecialTextColor(P.Special);
        C->SetShineColor(clNone);
        C->SetBorderColorChecked(P.BorderHot);
        C->SetColorChecked(P.Checked);
        C->SetColorCheckedTo(P.Checked);
        C->SetColorDisabled(P.Disabled);
        C->SetColorDisabledTo(P.Disabled);
        return;
    }
    // Styles without a preset take most key colours from the drop-down's button appearance, so the
    // keys match the bars' buttons. Only the two glow colours depend on whether the style is one
    // of the Office 2010 group.
    const TKelButtonAppearance* B = ButtonAppearance();
    const bool Office2010 =
        AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black;
    C->SetBorderColor(B->BorderColor());
    C->SetBorderColorHot(B->BorderColorHot());
    C->SetBorderColorDown(B->BorderColorDown());
    C->SetColor(B->Color());
    C->SetColorTo(B->ColorTo());
    C->SetColorHot(B->ColorHot());
    C->SetColorHotTo(B->ColorHotTo());
    C->SetColorDown(B->ColorDown());
    C->SetColorDownTo(B->ColorDownTo());
    C->SetGlowColorHot(Office2010 ? B->ColorHot() : B->ColorDownTo());
    C->SetGlowColorDown(Office2010 ? B->ColorHot() : 0xD5C244);
    C->Font()->SetColor(clWindowText);
    C->SetTextColor(0);
    C->SetSpecialTextColor(0x000080);
    C->SetShineColor(0xFFFFFF);
    C->SetBorderColorChecked(B->BorderColorDisabled());
    C->SetColorChecked(B->ColorDisabledTo());
    C->SetColorCheckedTo(B->ColorHotTo());
    C->SetColorDisabled(B->ColorDisabled());
    C->SetColorDisabledTo(B->ColorDisabledTo());
}
