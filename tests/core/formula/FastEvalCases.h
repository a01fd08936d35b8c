#pragma once
// Random formulas and variable values for checking the compiled evaluator against the text
// evaluator, and random doubles for checking the 15-digit rounding. Shared by the tests and the
// long runs of bench/.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formula/Keywords.h"

namespace tolvane::test {

// A formula as the expansion hands it over, with "{k}" for the variables, and its values.
struct FastCase {
    std::string Expanded;
    std::vector<double> Values;
};

class FastCaseGenerator {
  public:
    explicit FastCaseGenerator(uint64_t seed, size_t slots = 4) : rng_(seed), slots_(slots) {}

    FastCase Next() {
        FastCase c;
        budget_ = Pick(2, 14);
        c.Expanded = Expression(0);
        if (Chance(0.1)) Damage(c.Expanded);
        c.Values.resize(slots_);
        for (double& v : c.Values) v = Value();
        return c;
    }

    // A value such as a sampled variable takes, with the awkward ones often.
    double Value() {
        switch (Pick(0, 11)) {
            case 0:
                return static_cast<double>(Pick(-5, 5));
            case 1:
                return Pick(-40, 40) / 4.0;  // halves and quarters: ties for IG and "\"
            case 2:
                return Uniform(-2, 2);
            case 3:
                return Uniform(-1, 1) * std::pow(10.0, Pick(-30, 30));
            case 4:
                return Uniform(-1, 1) * std::pow(10.0, Pick(-320, 308));
            case 5:
                return Chance(0.5) ? 0.0 : -0.0;
            case 6:
                return static_cast<double>(Pick(0, 12));  // factorials
            case 7:
                return Uniform(0.9, 1.1) * (Chance(0.5) ? 1 : -1);  // near 1 for ACOS and such
            case 8:
                return std::ldexp(static_cast<double>(Pick(1, 99999)), -Pick(0, 20));
            case 9:
                return Pick(1, 9) * std::pow(10.0, Pick(-6, 16));  // where the notation changes
            case 10:
                return Uniform(1e14, 1e16);
            default:
                return Uniform(-1000, 1000);
        }
    }

  private:
    std::mt19937_64 rng_;
    size_t slots_;
    int budget_ = 0;

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    std::string Literal() {
        static constexpr std::array<const char*, 24> fixed = {
            "0",     "1",      "2",   "3",    "10",    ".5",      "0.5", "2.5",
            "1E5",   "1.5E-3", "2D3", "1E+2", "1E400", "1E-400",  "170", "171",
            "12345", "007",    "3.",  "1E15", ".0001", "0.00001", "4.5", "999999999999999"};
        if (Chance(0.3)) return fixed[static_cast<size_t>(Pick(0, fixed.size() - 1))];
        std::string s = std::to_string(Pick(0, 999));
        if (Chance(0.4)) s += "." + std::to_string(Pick(0, 99999));
        if (Chance(0.2))
            s += std::string(Chance(0.5) ? "E" : "D") + (Chance(0.5) ? "-" : "") +
                 std::to_string(Pick(0, 25));
        return s;
    }

    std::string Slot() { return "{" + std::to_string(Pick(0, static_cast<int>(slots_) - 1)) + "}"; }

    std::string Atom(int depth) {
        --budget_;
        int choice = Pick(0, depth > 4 || budget_ <= 0 ? 2 : 9);
        switch (choice) {
            case 0:
                return Literal();
            case 1:
            case 2:
                return Slot();
            case 3:
                return "(" + Expression(depth + 1) + ")";
            case 4:
            case 5: {
                std::string name(FunctionTable[static_cast<size_t>(Pick(0, 29))]);
                // Letters run together ("SINPi") are not compiled; keep them rare.
                if (Chance(0.03)) return name + Atom(depth + 1);
                return name + (Chance(0.7) ? "(" + Expression(depth + 1) + ")"
                                           : (Chance(0.5) ? Slot() : Literal()));
            }
            case 6: {
                static constexpr std::array<const char*, 3> compare = {">", "<", "="};
                return "IF(" + Expression(depth + 1) + compare[static_cast<size_t>(Pick(0, 2))] +
                       Expression(depth + 1) + "," + Expression(depth + 1) + "," +
                       Expression(depth + 1) + ")";
            }
            case 7:
                return "ATAN2(" + Expression(depth + 1) + "," + Expression(depth + 1) + ")";
            case 8:
                return Chance(0.5) ? "Pi" : "e";
            default:
                return "(" + Slot() + ")";  // a variable written in parentheses
        }
    }

    std::string Term(int depth) {
        std::string s;
        int signs = Chance(0.25) ? Pick(1, 3) : 0;
        for (int i = 0; i < signs; ++i) s += Chance(0.5) ? "-" : "+";
        s += Atom(depth);
        if (Chance(0.05)) s += "!";
        if (Chance(0.12)) s += "^" + (Chance(0.3) ? std::string("-") : std::string()) + Atom(depth);
        return s;
    }

    std::string Expression(int depth) {
        static constexpr std::array<const char*, 8> ops = {"+", "-", "*", "/", "\\", "^", "+", "*"};
        std::string s = Term(depth);
        int more = Pick(0, depth > 3 ? 1 : 4);
        for (int i = 0; i < more && budget_ > 0; ++i) {
            s += ops[static_cast<size_t>(Pick(0, 7))];
            if (Chance(0.15)) s += Chance(0.5) ? "-" : "+";
            s += Term(depth);
        }
        return s;
    }

    // A malformed text: a character taken out, put in or doubled.
    void Damage(std::string& s) {
        static constexpr std::string_view junk = "()+-*/\\^!,<>=.E5{0}eP%D ";
        if (s.empty()) return;
        size_t at = static_cast<size_t>(Pick(0, static_cast<int>(s.size()) - 1));
        switch (Pick(0, 2)) {
            case 0:
                s.erase(at, 1);
                break;
            case 1:
                s.insert(at, 1, junk[static_cast<size_t>(Pick(0, junk.size() - 1))]);
                break;
            default:
                s.insert(at, 1, s[at]);
                break;
        }
    }
};

// Doubles from every corner: random bit patterns (subnormals and huge ones included), decimal
// numbers of 15 to 17 digits, exact ties at the 16th digit and their neighbours, powers of ten
// and their neighbours, whole numbers.
class DoubleGenerator {
  public:
    explicit DoubleGenerator(uint64_t seed) : rng_(seed) {}

    double Next() {
        switch (std::uniform_int_distribution<int>(0, 6)(rng_)) {
            case 0:
                return AnyBits();
            case 1:
                return Decimal(15);
            case 2:
                return Decimal(16);
            case 3:
                return Decimal(17);
            case 4:
                return Neighbour(Tie());
            case 5:
                return Neighbour(PowerOfTen());
            default:
                return Neighbour(
                    static_cast<double>(rng_() >> std::uniform_int_distribution<int>(0, 63)(rng_)));
        }
    }

    // x = M / 2^j where M * 5^j has 16 digits and ends in 5: x has exactly 16 significant
    // digits, the last a 5, so its 15-digit rounding is an exact tie.
    double Tie() {
        int j = std::uniform_int_distribution<int>(0, 22)(rng_);
        double five = std::pow(5.0, j);
        double lo = std::ceil(1e15 / five), hi = std::floor(9e15 / five);
        if (hi < lo) return 1000000000000005.0;
        uint64_t m = std::uniform_int_distribution<uint64_t>(static_cast<uint64_t>(lo),
                                                             static_cast<uint64_t>(hi))(rng_);
        if (j == 0) m = m / 10 * 10 + 5;
        m |= 1;  // odd, so M * 5^j ends in 5
        double x = std::ldexp(static_cast<double>(m), -j);
        return Sign() * x;
    }

  private:
    std::mt19937_64 rng_;

    double Sign() { return (rng_() & 1) ? -1.0 : 1.0; }

    double AnyBits() {
        for (;;) {
            uint64_t bits = rng_();
            double x;
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(x)) return x;
        }
    }

    double Decimal(int digits) {
        uint64_t top = 1;
        for (int i = 1; i < digits; ++i) top *= 10;
        uint64_t d = std::uniform_int_distribution<uint64_t>(top, top * 10 - 1)(rng_);
        int exponent = std::uniform_int_distribution<int>(-330, 310)(rng_);
        std::string text = std::to_string(d) + "e" + std::to_string(exponent);
        return Sign() * std::strtod(text.c_str(), nullptr);
    }

    double PowerOfTen() {
        std::string text =
            "1e" + std::to_string(std::uniform_int_distribution<int>(-323, 308)(rng_));
        return Sign() * std::strtod(text.c_str(), nullptr);
    }

    double Neighbour(double x) {
        switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
            case 0:
                return std::nextafter(x, 0.0);
            case 1:
                return std::nextafter(x, x < 0 ? -INFINITY : INFINITY);
            default:
                return x;
        }
    }
};

}  // namespace tolvane::test
