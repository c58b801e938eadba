// The calculator drop-down against a plain arithmetic model written here:
// seeded random key sequences (digits, decimal points, operators typed in a
// row, minus signs, percent, C, Backspace, the memory keys, numbers of up to
// 400 digits, divisions by zero) typed into the edit, or into the open
// pop-up with the memory keys clicked on its panel. After every key the
// shown text, the accumulator and the pending operator must be the model's.
//
// The model keeps the calculator's own rules: an 80-bit accumulator; the
// shown number with two decimals; "=" takes the shown (rounded) result into
// the accumulator; percent shows accumulator x entry / 100 and keeps the
// pending operator; a second operator typed with no entry in between only
// replaces the pending one; a minus typed right after an operator, or on a
// bare "0" or "Error", starts a negative entry, while on a result it
// subtracts from that result; a number that cannot be read or a result beyond the
// 80-bit range shows "Error".
//
// VANDREL_CALCULATOR_SEEDS sets the number of seeds per route (default 40);
// scripts/calculator-model-soak.sh runs thousands.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "rtl/StringUtils.h"
#include "windowing/Input.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace winapi;

namespace {

using TNumber = long double;

// A number with 15 significant digits as a plain decimal, without an
// exponent: the mantissa's digits of "%.14Le" moved around the point; from
// 10^15 on, every digit of the whole number.
std::string GeneralText(TNumber X) {
    char Buffer[64];
    if (std::fabs(X) >= 1e15L) {
        std::string Whole(size_t(std::snprintf(nullptr, 0, "%.0Lf", X)) + 1, '\0');
        std::snprintf(Whole.data(), Whole.size(), "%.0Lf", X);
        Whole.pop_back();
        return Whole;
    }
    std::snprintf(Buffer, sizeof Buffer, "%.14Le", X);
    std::string Text = Buffer;
    const bool Negative = Text[0] == '-';
    if (Negative) Text.erase(0, 1);
    const size_t E = Text.find('e');
    const int Exponent = std::atoi(Text.c_str() + E + 1);
    std::string Digits = Text.substr(0, 1) + Text.substr(2, E - 2);
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    std::string Plain;
    if (Exponent < 0) {
        Plain = "0." + std::string(size_t(-Exponent - 1), '0') + Digits;
    } else if (size_t(Exponent) + 1 >= Digits.size()) {
        Plain = Digits + std::string(size_t(Exponent) + 1 - Digits.size(), '0');
    } else {
        Plain = Digits.substr(0, size_t(Exponent) + 1) + "." + Digits.substr(size_t(Exponent) + 1);
    }
    if (Plain == "0") return Plain;
    return Negative ? "-" + Plain : Plain;
}

// The calculator as a user expects it, for keys typed one by one.
class TCalculatorModel {
public:
    std::string Text = "0";
    TNumber Acc = 0;
    int Op = -1; // 0 add, 1 multiply, 2 subtract, 3 divide
    TNumber Memory = 0;

    void Press(char Key) {
        switch (Key) {
        case '+':
            return Operator(0);
        case '*':
            return Operator(1);
        case '/':
            return Operator(3);
        case '-':
            if (AfterOperator || (NewEntry && (Text == "0" || Text == "Error"))) {
                Text = "-";
                NewEntry = false;
                AfterOperator = false;
            } else {
                Operator(2);
            }
            return;
        case '=':
            Calc();
            Op = -1;
            if (Text != "Error") Acc = Read(Text).value_or(0);
            NewEntry = true;
            AfterOperator = false;
            return;
        case '%': {
            if (Text == "Error") Text = "0";
            const std::optional<TNumber> X = Read(Text);
            AfterOperator = false;
            if (!X) return Error();
            const TNumber Percent = Acc * *X / 100;
            if (!std::isfinite(Percent)) return Error();
            Text = GeneralText(Percent);
            return;
        }
        case 'C':
            Text = "0";
            NewEntry = true;
            Op = -1;
            AfterOperator = false;
            return;
        case '.':
            if (EntryDue()) {
                Text = "0.";
                NewEntry = false;
            } else if (Text.find('.') == std::string::npos) {
                Text += '.';
            }
            AfterOperator = false;
            return;
        case '\b':
            if (Text.size() == 1)
                Text = "0";
            else
                Text.pop_back();
            return;
        default: // a digit
            if ((Text == "0" || Text == "Error" || NewEntry) && Text != "-") {
                Text = std::string(1, Key);
                NewEntry = false;
            } else {
                Text += Key;
            }
            AfterOperator = false;
            return;
        }
    }

    // The memory keys of the panel: C(lear), R(ecall), S(tore), P(lus).
    void Memorise(char Key) {
        switch (Key) {
        case 'C':
            Memory = 0;
            return;
        case 'R':
            Show(Memory);
            AfterOperator = false;
            return;
        default: {
            const std::optional<TNumber> X = Read(Text);
            if (!X) return;
            const TNumber Sum = *X + (Key == 'P' ? Memory : 0);
            if (std::isfinite(Sum)) Memory = Sum;
            return;
        }
        }
    }

private:
    bool NewEntry = true;
    bool AfterOperator = false;

    bool EntryDue() const { return NewEntry || AfterOperator; }

    static std::optional<TNumber> Read(const std::string& T) {
        if (T.empty() || T == "-" || T == "Error") return TNumber(0);
        size_t Digits = 0, Points = 0;
        for (size_t I = 0; I < T.size(); ++I) {
            if (T[I] >= '0' && T[I] <= '9')
                ++Digits;
            else if (T[I] == '.')
                ++Points;
            else if (!(T[I] == '-' && I == 0))
                return std::nullopt;
        }
        if (Digits == 0 || Points > 1) return std::nullopt;
        errno = 0;
        char* End = nullptr;
        const TNumber X = std::strtold(T.c_str(), &End);
        if (*End != '\0' || !std::isfinite(X) || (errno == ERANGE && std::fabs(X) > 1)) return std::nullopt;
        return X;
    }

    void Show(TNumber X) {
        std::ostringstream Out;
        Out << std::fixed << std::setprecision(2) << X;
        std::string S = Out.str();
        if (S[0] == '-' && S.find_first_not_of("-0.") == std::string::npos) S.erase(0, 1);
        Text = S;
    }

    void Error() {
        Acc = 0;
        Text = "Error";
    }

    void Calc() {
        if (Text == "Error") Text = "0";
        const std::optional<TNumber> X = Read(Text);
        if (!X) return Error();
        TNumber Result = *X;
        if (Op == 0) Result = *X + Acc;
        if (Op == 1) Result = Acc * *X;
        if (Op == 2) Result = Acc - *X;
        if (Op == 3) {
            if (*X == 0) return Error();
            Result = Acc / *X;
        }
        if (!std::isfinite(Result)) return Error();
        Acc = Result;
        Show(Acc);
        NewEntry = true;
    }

    void Operator(int NewOp) {
        if (!AfterOperator) Calc();
        Op = NewOp;
        AfterOperator = true;
    }
};

// One step of a sequence: a typed key, or a memory key ('m' then the key).
struct TStep {
    char Kind; // 'k' typed, 'm' memory key
    char Key;
};

// A random sequence a user could type; with Memory, the memory keys too.
std::vector<TStep> RandomSequence(std::mt19937& Random, bool Memory) {
    const auto Chance = [&](int Percent) { return int(Random() % 100) < Percent; };
    const auto Pick = [&](const char* Keys) { return Keys[Random() % std::char_traits<char>::length(Keys)]; };
    std::vector<TStep> Steps{{'k', 'C'}};
    const int Length = 8 + int(Random() % 30);
    char Last = 'C';
    int LongNumbers = 0;
    while (int(Steps.size()) < Length) {
        const auto Add = [&](char Kind, char Key) {
            Steps.push_back({Kind, Key});
            Last = Kind == 'm' ? char('m' + Key) : Key;
        };
        // After percent or a recalled memory only an operator or "=".
        if (Last == '%' || Last == char('m' + 'R')) {
            Add('k', Pick("+*/="));
            continue;
        }
        const int Roll = int(Random() % 100);
        if (Roll < 40) {
            // A number: mostly short, sometimes long, now and then a long
            // run of hundreds of digits; a zero for the divisions by zero.
            int Digits = Chance(80) ? 1 + int(Random() % 6) : 7 + int(Random() % 20);
            if (LongNumbers < 2 && Chance(4)) {
                Digits = 100 + int(Random() % 300);
                ++LongNumbers;
            }
            if (Chance(8)) {
                Add('k', '0');
                continue;
            }
            for (int I = 0; I < Digits; ++I) {
                if (I > 0 && I == Digits / 2 && Chance(30)) Add('k', '.');
                Add('k', char('0' + Random() % 10));
            }
        } else if (Roll < 62) {
            // One to three operators in a row.
            const int Count = 1 + int(Random() % 3);
            for (int I = 0; I < Count; ++I)
                Add('k', Pick("+*/-"));
        } else if (Roll < 70) {
            Add('k', '=');
        } else if (Roll < 75) {
            Add('k', '%');
        } else if (Roll < 78) {
            Add('k', 'C');
        } else if (Roll < 83) {
            Add('k', '.');
        } else if (Roll < 88) {
            if (Last >= '0' && Last <= '9') Add('k', '\b');
        } else if (Memory) {
            Add('m', Pick("CRSP"));
        } else {
            Add('k', '-');
        }
    }
    Steps.push_back({'k', '='});
    return Steps;
}

std::string Describe(const std::vector<TStep>& Steps, size_t Upto) {
    std::string S;
    for (size_t I = 0; I <= Upto && I < Steps.size(); ++I) {
        if (Steps[I].Kind == 'm')
            S += std::string(" M") + Steps[I].Key + " ";
        else if (Steps[I].Key == '\b')
            S += "<BS>";
        else
            S += Steps[I].Key;
    }
    return S.size() > 300 ? S.substr(0, 100) + " ... " + S.substr(S.size() - 150) : S;
}

int SeedCount() {
    const char* Env = std::getenv("VANDREL_CALCULATOR_SEEDS");
    return Env && std::atoi(Env) > 0 ? std::atoi(Env) : 40;
}

class CalculatorModel : public DropDownTest {
protected:
    TKelCalculatorDropdown* NewCalculator() {
        Form = NewForm();
        auto* Edit = Create<TKelCalculatorDropdown>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        Edit->SetText(u"0");
        Edit->SetFocus();
        Pump();
        return Edit;
    }

    void ClickMemoryKey(TKelCalculatorDropdown* Edit, char Key) {
        const char16_t* Caption = Key == 'C' ? u"MC" : Key == 'R' ? u"MR" : Key == 'S' ? u"MS" : u"M+";
        TCustomButtonPanel* Panel = Edit->ButtonPanel();
        ASSERT_NE(Panel, nullptr);
        for (Integer I = 0; I < Panel->Buttons()->Count(); ++I)
            if (Panel->Buttons()->GetItem(I)->Caption() == Caption) {
                Panel->ButtonClick(I);
                Pump();
                return;
            }
        FAIL() << "no key " << Utf8(Caption);
    }

    // Types the sequence, into the open pop-up when InPopup, and compares
    // with the model after every key; false at the first difference.
    bool Run(const std::vector<TStep>& Steps, bool InPopup) {
        auto* Edit = NewCalculator();
        if (InPopup) {
            Key(VK_F4);
            EXPECT_TRUE(Edit->DroppedDown());
        }
        TCalculatorModel Model;
        bool Same = true;
        for (size_t I = 0; I < Steps.size() && Same; ++I) {
            const TStep& Step = Steps[I];
            if (Step.Kind == 'm') {
                ClickMemoryKey(Edit, Step.Key);
                Model.Memorise(Step.Key);
            } else {
                if (Step.Key == '\b')
                    Key(VK_BACK);
                else
                    Type(String(1, Char(Step.Key)));
                Model.Press(Step.Key);
            }
            const std::string Shown = Utf8(Edit->Text());
            Same = Shown == Model.Text && Edit->Accumulator() == Model.Acc &&
                   Edit->PendingOperator() == Model.Op && Edit->Memory() == Model.Memory;
            EXPECT_TRUE(Same) << "keys " << Describe(Steps, I) << "\n shown " << Shown.substr(0, 80)
                              << ", model " << Model.Text.substr(0, 80) << "; accumulator "
                              << double(Edit->Accumulator()) << ", model " << double(Model.Acc)
                              << "; operator " << Edit->PendingOperator() << ", model " << Model.Op;
        }
        if (InPopup) {
            EXPECT_TRUE(Edit->DroppedDown()) << Describe(Steps, Steps.size());
        }
        Free(Form);
        Form = nullptr;
        return Same;
    }

    TForm* Form = nullptr;
};

} // namespace

TEST_F(CalculatorModel, FixedSequencesComputeRight) {
    const std::string Nines(400, '9');
    const struct {
        std::string Keys;
        const char* Want;
    } Rows[] = {
        {"5++3=", "8.00"},
        {"5+*3=", "15.00"},
        {"-5*-2=", "10.00"},
        {"8-=", "0.00"},
        {"6*-=", "0.00"},
        {"999999999*999999999=", "999999998000000001.00"},
        {"7/0=", "Error"},
        {"7/0=+2=", "2.00"},
        {"5+.5=", "5.50"},
        {"3=-4=", "-1.00"}, // after "=", an operator goes on from the result
        {"3-5=-4=", "-6.00"},
        {"3-5=*2=", "-4.00"},
        {"3-5=+10=", "8.00"},
        {"3-5=4=", "4.00"},   // a digit after "=" starts afresh
        {"2*3=--1=", "7.00"}, // a minus after an operator is the entry's sign
        {"C-4=", "-4.00"},
        {"7/0=-4=", "-4.00"},
        {"5*0=-3=", "-3.00"},
        {"200+10%=", "220.00"},
        {"50*10%=", "250.00"},                  // percent of the accumulator, the pending operator kept
        {"12345678*10%=", "15241576527968.40"}, // a percent past six digits keeps them all
        {"1*0.0000001%=", "0.00"},
        {"1/3=*3=", "0.99"}, // "=" takes the shown, rounded result
        {Nines + "+1=", nullptr},
    };
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Keys.substr(0, 40));
        std::vector<TStep> Steps{{'k', 'C'}};
        for (char C : Row.Keys)
            Steps.push_back({'k', C});
        EXPECT_TRUE(Run(Steps, false));
        if (Row.Want) {
            TCalculatorModel Model;
            for (const TStep& S : Steps)
                Model.Press(S.Key);
            EXPECT_EQ(Model.Text, Row.Want);
        }
    }
}

TEST_F(CalculatorModel, NumbersBeyondTheRangeShowError) {
    auto* Edit = NewCalculator();
    // Pasted or set by the program: 5,000 digits are beyond an 80-bit float.
    Edit->SetText(String(5000, u'9'));
    Type(u"+");
    EXPECT_EQ(Utf8(Edit->Text()), "Error");
    EXPECT_EQ(Edit->Accumulator(), 0);
    Type(u"2*2=");
    EXPECT_EQ(Utf8(Edit->Text()), "4.00");
    // A result beyond the range: 10^400 multiplied by itself until the
    // product passes 10^4932; the operator that overflows shows "Error".
    const String Big = u"1" + String(400, u'0');
    Type(u"C" + Big);
    int Operators = 0;
    while (Operators < 20) {
        Type(u"*");
        ++Operators;
        if (Edit->Text() == u"Error") break;
        Type(Big);
    }
    EXPECT_EQ(Utf8(Edit->Text()), "Error");
    EXPECT_EQ(Operators, 13);
    EXPECT_EQ(Edit->Accumulator(), 0);
}

TEST_F(CalculatorModel, RandomKeysTypedIntoTheEdit) {
    const int Seeds = SeedCount();
    for (int Seed = 1; Seed <= Seeds; ++Seed) {
        std::mt19937 Random(Seed);
        SCOPED_TRACE("seed " + std::to_string(Seed));
        if (!Run(RandomSequence(Random, false), false)) break;
    }
}

TEST_F(CalculatorModel, RandomKeysTypedIntoThePopupWithTheMemoryKeys) {
    const int Seeds = SeedCount();
    for (int Seed = 1; Seed <= Seeds; ++Seed) {
        std::mt19937 Random(1000 + Seed);
        SCOPED_TRACE("seed " + std::to_string(1000 + Seed));
        if (!Run(RandomSequence(Random, true), true)) break;
    }
}

TEST_F(CalculatorModel, AMinusOnTheValueThePopupOpensWithSubtractsFromIt) {
    const struct {
        const char16_t* Keys;
        const char* Want;
    } Rows[] = {{u"-4=", "8.00"}, {u"*-2=", "-24.00"}, {u"4-", "4.00"}, {u"=-2=", "10.00"}};
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Utf8(Row.Keys));
        auto* Edit = NewCalculator();
        Edit->SetText(u"12");
        Key(VK_F4);
        ASSERT_TRUE(Edit->DroppedDown());
        Type(Row.Keys);
        EXPECT_EQ(Utf8(Edit->Text()), Row.Want);
        EXPECT_TRUE(Edit->DroppedDown());
        Free(Form);
        Form = nullptr;
    }
}
