#include "planning/reliability.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvenly::planning {

// ---------------------------------------------------------------------------------------------
// Elementary functions. Only + - * / and exact scalings by powers of two (frexp, ldexp, floor),
// which give the same result everywhere, so the figures do not depend on the system's libm.

namespace fixedmath {
namespace {

// ln 2 in two parts; the first has 32 significant bits, so k * kLn2Hi is exact for |k| < 2^21.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;

// (e^r - 1) for |r| <= 0.35 by its Taylor series to r^15 (the rest is below 2^-60 relative).
double Expm1Core(double r)
{
    constexpr double kInverseFactorials[] = {1.0 / 2.0,           1.0 / 6.0,
                                             1.0 / 24.0,          1.0 / 120.0,
                                             1.0 / 720.0,         1.0 / 5040.0,
                                             1.0 / 40320.0,       1.0 / 362880.0,
                                             1.0 / 3628800.0,     1.0 / 39916800.0,
                                             1.0 / 479001600.0,   1.0 / 6227020800.0,
                                             1.0 / 87178291200.0, 1.0 / 1307674368000.0};
    double p = kInverseFactorials[13];
    for (int k = 12; k >= 0; --k)
        p = p * r + kInverseFactorials[k];
    // e^r - 1 = r + r^2 (1/2 + r/6 + ...): the correction is small beside r.
    return r + (r * r) * p;
}

// log(1 + f) for f in [sqrt(1/2) - 1, sqrt(2) - 1], f exact: with s = f / (2 + f),
// log(1 + f) = 2 atanh(s) = f - s (f - R), R = 2 s^2 / 3 + 2 s^4 / 5 + ...
double Log1pCore(double f)
{
    const double s = f / (2.0 + f);
    const double z = s * s;
    double r = 2.0 / 23.0;
    for (int k = 21; k >= 3; k -= 2)
        r = r * z + 2.0 / k;
    const double big = r * z;
    return f - s * (f - big);
}

} // namespace

double Exp(double x)
{
    if (x != x)
        return x;
    if (x > 709.782712893384)
        return std::numeric_limits<double>::infinity();
    if (x < -745.2)
        return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    const int e = static_cast<int>(k);
    return std::ldexp(1.0 + Expm1Core(r), e);
}

double Expm1(double x)
{
    if (x != x)
        return x;
    if (std::fabs(x) <= 0.34657359)
        return Expm1Core(x);
    if (x < -40.0)
        return -1.0;
    if (x > 709.782712893384)
        return std::numeric_limits<double>::infinity();
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    const int e = static_cast<int>(k);
    const double em = Expm1Core(r);
    if (e > 53)
        return std::ldexp(1.0 + em, e);
    // 2^e (1 + em) - 1 = 2^e em + (2^e - 1): the scaling is exact, 2^e - 1 is exact here.
    const double t = std::ldexp(1.0, e);
    return t * em + (t - 1.0);
}

double Log(double x)
{
    if (x != x || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double f = m - 1.0; // exact: m is within a factor 2 of 1
    const double k = e;
    return k * kLn2Hi + (Log1pCore(f) + k * kLn2Lo);
}

double Log1p(double x)
{
    if (x != x || x < -1.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == -1.0)
        return -std::numeric_limits<double>::infinity();
    if (x > -0.29289321881345247560 && x < 0.41421356237309504880)
        return Log1pCore(x);
    if (x == std::numeric_limits<double>::infinity())
        return x;
    // 1 + x rounded, and what the rounding dropped, exactly; log(u + c) = log u + c / u.
    const double u = 1.0 + x;
    const double bp = u - x;
    const double ap = u - bp;
    const double c = (1.0 - ap) + (x - bp);
    return Log(u) + c / u;
}

double Pow(double x, double y)
{
    return Exp(y * Log(x));
}

} // namespace fixedmath

using fixedmath::Exp;
using fixedmath::Expm1;
using fixedmath::Log;
using fixedmath::Log1p;

namespace {

// ---------------------------------------------------------------------------------------------
// Double-double arithmetic (about 32 digits) for the chain's eigen-decomposition, where the
// small coefficients of the fast modes are differences of much larger numbers.

struct DD {
    double hi = 0.0;
    double lo = 0.0;
};

DD TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD QuickTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

DD TwoProd(double a, double b)
{
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double p = a * b;
    const double ca = kSplit * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = kSplit * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD operator+(DD a, DD b)
{
    DD s = TwoSum(a.hi, b.hi);
    const DD t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

DD operator-(DD a)
{
    return {-a.hi, -a.lo};
}
DD operator-(DD a, DD b)
{
    return a + (-b);
}

DD operator*(DD a, DD b)
{
    DD p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

DD operator/(DD a, DD b)
{
    const double q1 = a.hi / b.hi;
    DD r = a - b * DD{q1, 0.0};
    const double q2 = r.hi / b.hi;
    r = r - b * DD{q2, 0.0};
    const double q3 = r.hi / b.hi;
    return QuickTwoSum(q1, q2) + DD{q3, 0.0};
}

DD Sqrt(DD a)
{
    if (a.hi <= 0.0)
        return {};
    const double x = std::sqrt(a.hi);
    const DD r = a - TwoProd(x, x);
    return QuickTwoSum(x, r.hi / (2.0 * x));
}

DD D(double x)
{
    return {x, 0.0};
}

// The chain's rates in double-double: a_k = (n - k) λ, μ, h and q = 1 - h exactly.
struct Rates {
    int parity = 1;
    DD a0, a1, a2, mu, h, q;
};

Rates RatesOf(const GroupChain& chain)
{
    Rates r;
    r.parity = chain.parity;
    r.a0 = TwoProd(chain.disks, chain.failureRate);
    r.a1 = TwoProd(chain.disks - 1.0, chain.failureRate);
    r.a2 = TwoProd(chain.disks - 2.0, chain.failureRate);
    r.mu = D(chain.repairRate);
    r.h = D(chain.readErrorProbability);
    r.q = TwoSum(1.0, -chain.readErrorProbability);
    return r;
}

// The mean time to absorption, eliminating the states from the top so that every quantity is a
// sum of positive terms (no subtraction anywhere).
DD MttdlOf(const Rates& r)
{
    if (r.parity == 1) {
        // T0 = [(a1 + μ) / a0 + q] / (a1 + h μ)
        return ((r.a1 + r.mu) / r.a0 + r.q) / (r.a1 + r.h * r.mu);
    }
    // State 2 eliminated: from state 1 the chain is lost at e1 = a1 (a2 + 2 μ h) / (a2 + 2 μ);
    // T0 = [(μ + e1) / a0 + 1 + a1 q / (a2 + 2 μ)] / e1.
    const DD twoMu = r.mu + r.mu;
    const DD e1 = r.a1 * (r.a2 + twoMu * r.h) / (r.a2 + twoMu);
    return ((r.mu + e1) / r.a0 + D(1.0) + r.a1 * r.q / (r.a2 + twoMu)) / e1;
}

// The transient block A = -Q (d = p + 1 states, tridiagonal) and the absorption rates.
struct Block {
    int d = 2;
    std::array<double, 3> diag{}, up{}, down{}, absorb{};
};

Block BlockOf(const GroupChain& chain)
{
    const double n = chain.disks;
    const double l = chain.failureRate;
    const double mu = chain.repairRate;
    const double h = chain.readErrorProbability;
    Block b;
    b.d = chain.parity + 1;
    if (chain.parity == 1) {
        b.diag = {n * l, (n - 1.0) * l + mu, 0.0};
        b.up = {n * l * (1.0 - h), 0.0, 0.0};
        b.down = {0.0, mu, 0.0};
        b.absorb = {n * l * h, (n - 1.0) * l, 0.0};
    } else {
        b.diag = {n * l, (n - 1.0) * l + mu, (n - 2.0) * l + 2.0 * mu};
        b.up = {n * l, (n - 1.0) * l * (1.0 - h), 0.0};
        b.down = {0.0, mu, 2.0 * mu};
        b.absorb = {0.0, (n - 1.0) * l * h, (n - 2.0) * l};
    }
    return b;
}

// Where λT is small beside the chain's fastest rate the eigen-form cancels; there, the transient
// solution by uniformisation over a short step and repeated doubling, every operation a sum of
// non-negative terms: E(2t) = E(t)^2 and L(2t) = L(t) + E(t) L(t), with E the transient block's
// transition matrix and L the probability of absorption from each state.
double LossByDoubling(const GroupChain& chain, double hours)
{
    const Block b = BlockOf(chain);
    const int d = b.d;
    double rate = 0.0;
    for (int i = 0; i < d; ++i)
        rate = std::max(rate, b.diag[i]);
    int doublings = 0;
    double step = hours;
    while (rate * step > 0.5) {
        step *= 0.5;
        ++doublings;
    }
    const double x = rate * step;
    // P = I - A / rate (non-negative), loss column b.absorb / rate.
    double p[3][3] = {};
    double r[3] = {};
    for (int i = 0; i < d; ++i) {
        p[i][i] = 1.0 - b.diag[i] / rate;
        if (i + 1 < d)
            p[i][i + 1] = b.up[i] / rate;
        if (i > 0)
            p[i][i - 1] = b.down[i] / rate;
        r[i] = b.absorb[i] / rate;
    }
    // Poisson weights e^-x x^k / k! and their upper tails P(N > k), summed from the top.
    constexpr int kTerms = 30;
    double weight[kTerms + 1];
    weight[0] = Exp(-x);
    for (int k = 1; k <= kTerms; ++k)
        weight[k] = weight[k - 1] * x / k;
    double tail[kTerms + 1];
    tail[kTerms] = 0.0;
    for (int k = kTerms - 1; k >= 0; --k)
        tail[k] = tail[k + 1] + weight[k + 1];
    double e[3][3] = {};
    double l[3] = {};
    double power[3][3] = {};
    for (int i = 0; i < d; ++i)
        power[i][i] = 1.0;
    for (int k = 0; k < kTerms; ++k) {
        for (int i = 0; i < d; ++i) {
            double pr = 0.0;
            for (int j = 0; j < d; ++j) {
                e[i][j] += weight[k] * power[i][j];
                pr += power[i][j] * r[j];
            }
            l[i] += tail[k] * pr;
        }
        double next[3][3] = {};
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j)
                for (int m = 0; m < d; ++m)
                    next[i][j] += power[i][m] * p[m][j];
        std::copy(&next[0][0], &next[0][0] + 9, &power[0][0]);
    }
    for (int s = 0; s < doublings; ++s) {
        double nl[3] = {};
        double ne[3][3] = {};
        for (int i = 0; i < d; ++i) {
            nl[i] = l[i];
            for (int j = 0; j < d; ++j) {
                nl[i] += e[i][j] * l[j];
                for (int m = 0; m < d; ++m)
                    ne[i][j] += e[i][m] * e[m][j];
            }
        }
        std::copy(nl, nl + 3, l);
        std::copy(&ne[0][0], &ne[0][0] + 9, &e[0][0]);
    }
    return std::min(1.0, l[0]);
}

// The survival from state 0 as sum c_i e^(-s_i t) over the eigenvalues s_i of A, which are real,
// positive and distinct (A is similar to a symmetric tridiagonal matrix with non-zero
// off-diagonal). The characteristic polynomial's coefficients are written without subtraction;
// its least root by Newton's method from 0 (monotone for a polynomial with real roots), the
// others from the sum and product of the roots, and c_i = v(s_i) / prod_(j != i)(s_j - s_i)
// with v the first row of adj(A - sI) summed, all in double-double.
struct Spectrum {
    int d = 2;
    std::array<DD, 3> s{}, c{};
};

Spectrum SpectrumOf(const Rates& r)
{
    Spectrum sp;
    const DD twoMu = r.mu + r.mu;
    std::array<DD, 4> coef{}; // f(s) = coef0 + coef1 s + coef2 s^2 + coef3 s^3, roots s_i
    DD tau, delta, sigma;
    if (r.parity == 1) {
        sp.d = 2;
        tau = r.a0 + r.a1 + r.mu;
        delta = r.a0 * (r.a1 + r.h * r.mu);
        coef = {delta, -tau, D(1.0), D(0.0)};
    } else {
        sp.d = 3;
        tau = r.a0 + r.a1 + r.a2 + twoMu + r.mu;
        delta = r.a0 * r.a1 * (r.a2 + twoMu * r.h);
        sigma = r.a0 * r.a1 + r.a0 * (r.a2 + twoMu) + r.a1 * (r.a2 + twoMu * r.h) +
                r.mu * (r.a2 + twoMu);
        coef = {delta, -sigma, tau, D(-1.0)};
    }
    DD s1 = D(0.0);
    for (int it = 0; it < 200; ++it) {
        DD f = coef[3];
        DD df = D(0.0);
        for (int k = 2; k >= 0; --k) {
            df = df * s1 + f;
            f = f * s1 + coef[k];
        }
        if (df.hi == 0.0)
            break;
        const DD step = f / df;
        s1 = s1 - step;
        if (std::fabs(step.hi) <= 1e-31 * std::fabs(s1.hi))
            break;
    }
    sp.s[0] = s1;
    if (sp.d == 2) {
        sp.s[1] = tau - s1;
    } else {
        const DD sum = tau - s1;
        const DD product = delta / s1;
        const DD root = Sqrt(sum * sum - D(4.0) * product);
        const DD upper = (sum + root) * D(0.5);
        sp.s[2] = upper;
        sp.s[1] = product / upper;
    }
    for (int i = 0; i < sp.d; ++i) {
        const DD s = sp.s[i];
        DD nu;
        if (r.parity == 1) {
            nu = (r.a1 + r.mu - s) + r.a0 * r.q;
        } else {
            const DD b1 = r.a1 + r.mu - s;
            const DD b2 = r.a2 + twoMu - s;
            const DD u0 = r.a0;
            const DD u1 = r.a1 * r.q;
            nu = b1 * b2 - u1 * twoMu + u0 * b2 + u0 * u1;
        }
        DD denominator = D(1.0);
        for (int j = 0; j < sp.d; ++j)
            if (j != i)
                denominator = denominator * (sp.s[j] - s);
        sp.c[i] = nu / denominator;
    }
    return sp;
}

bool Valid(const GroupChain& chain)
{
    return (chain.parity == 1 || chain.parity == 2) && chain.disks > chain.parity &&
           chain.failureRate > 0.0 && chain.repairRate > 0.0 && chain.readErrorProbability >= 0.0 &&
           chain.readErrorProbability <= 1.0 && std::isfinite(chain.failureRate) &&
           std::isfinite(chain.repairRate);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One group.

double ChainMttdlHours(const GroupChain& chain)
{
    if (!Valid(chain))
        return std::numeric_limits<double>::quiet_NaN();
    const DD t = MttdlOf(RatesOf(chain));
    return t.hi + t.lo;
}

double ChainLossProbability(const GroupChain& chain, double hours)
{
    if (!Valid(chain) || !(hours >= 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    if (hours == 0.0)
        return 0.0;
    if (hours == std::numeric_limits<double>::infinity())
        return 1.0;
    const Block block = BlockOf(chain);
    double fastest = 0.0;
    for (int i = 0; i < block.d; ++i)
        fastest = std::max(fastest, block.diag[i]);
    if (fastest * hours <= 64.0)
        return LossByDoubling(chain, hours);
    const Spectrum sp = SpectrumOf(RatesOf(chain));
    // P(T) = sum c_i (1 - e^(-s_i T)), since sum c_i = 1; each term without cancellation.
    double total = 0.0;
    double magnitude = 0.0;
    for (int i = sp.d - 1; i >= 0; --i) {
        const double c = sp.c[i].hi + sp.c[i].lo;
        const double e = -Expm1(-(sp.s[i].hi * hours + sp.s[i].lo * hours));
        total += c * e;
        magnitude += std::fabs(c * e);
    }
    // Where the terms still cancel (a slow mode close to the fast ones), the doubling instead.
    if (!(total > 0.0) || magnitude > 1e4 * total)
        return LossByDoubling(chain, hours);
    return std::min(1.0, total);
}

double ChainReadErrorShare(const GroupChain& chain)
{
    if (!Valid(chain))
        return std::numeric_limits<double>::quiet_NaN();
    const Rates r = RatesOf(chain);
    DD share;
    if (r.parity == 1) {
        // Each visit to the critical state ends in a loss by a read error with weight h (a1 + μ),
        // by a further failure with weight q a1.
        share = r.h * (r.a1 + r.mu) / (r.a1 + r.h * r.mu);
    } else {
        const DD twoMu = r.mu + r.mu;
        share = r.h * (r.a2 + twoMu) / (r.a2 + twoMu * r.h);
    }
    return std::min(1.0, share.hi + share.lo);
}

double ReadErrorProbability(double ber, double capacityBytes, std::int32_t survivors)
{
    const double bits = 8.0 * capacityBytes * static_cast<double>(survivors);
    return -Expm1(bits * Log1p(-ber));
}

// ---------------------------------------------------------------------------------------------
// Defaults.

const std::vector<ClassReliabilityDefaults>& ReliabilityDefaultsTable()
{
    // A view of the class table, whose rows carry the defaults.
    static const std::vector<ClassReliabilityDefaults> table = [] {
        std::vector<ClassReliabilityDefaults> rows;
        for (DiskClass c = 0; c < kDiskClassCount; ++c) {
            const DiskClassRow& row = *DiskClassRowOf(c);
            rows.push_back({c, row.annualFailurePercent, row.readErrorsPerBit, row.rebuildMbPerSecond});
        }
        return rows;
    }();
    return table;
}

std::optional<ReliabilityAssumptions> DefaultAssumptionsFor(DiskClass diskClass)
{
    for (const ClassReliabilityDefaults& row : ReliabilityDefaultsTable()) {
        if (row.diskClass != diskClass)
            continue;
        ReliabilityAssumptions a;
        a.afrPercent = row.afrPercent;
        a.ber = row.ber;
        a.rebuildMBs = row.rebuildMBs;
        a.replaceHours = kDefaultReplaceHours;
        a.missionYears = kDefaultMissionYears;
        return a;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// A plan.

std::optional<std::string> ReliabilityInputError(const ReliabilityInput& input)
{
    const ReliabilityAssumptions& a = input.assumptions;
    if (!(a.afrPercent > 0.0 && a.afrPercent < 100.0))
        return std::string(
            "afr_percent: the annual failure rate must be above 0 and below 100 percent");
    if (!(a.ber > 0.0 && a.ber < 1.0))
        return std::string("ber: the bit error rate must be above 0 and below 1");
    if (!(a.rebuildMBs > 0.0 && std::isfinite(a.rebuildMBs)))
        return std::string("rebuild_mb_s: the rebuild rate must be above 0");
    if (!(a.replaceHours >= 0.0 && std::isfinite(a.replaceHours)))
        return std::string("replace_hours: the replacement delay must not be below 0");
    if (!(a.missionYears > 0.0 && std::isfinite(a.missionYears)))
        return std::string("mission_years: the mission must be above 0 years");
    if (input.parity != 1 && input.parity != 2)
        return std::string("parity: must be 1 or 2");
    if (!(input.rawGB > 0.0 && std::isfinite(input.rawGB)))
        return std::string("raw_gb: the disk's raw capacity must be above 0");
    for (const GroupCount& g : input.groups) {
        if (g.groups < 0)
            return std::string("groups: a count of groups must not be below 0");
        if (g.groups > 0 && g.size <= input.parity)
            return std::string("groups: a group must have more disks than its parity");
    }
    return std::nullopt;
}

double RebuildHours(const ReliabilityInput& input)
{
    // GB and MB/s are both decimal: 10^9 / 10^6 seconds per GB per MB/s.
    return input.rawGB * 1000.0 / input.assumptions.rebuildMBs / 3600.0;
}

double WindowHours(const ReliabilityInput& input)
{
    const double rebuild = RebuildHours(input);
    return input.hotSpare ? rebuild : input.assumptions.replaceHours + rebuild;
}

GroupChain ChainFor(const ReliabilityInput& input, std::int32_t size)
{
    GroupChain chain;
    chain.disks = size;
    chain.parity = input.parity;
    chain.failureRate = input.assumptions.afrPercent / 100.0 / kHoursPerYear;
    chain.repairRate = 1.0 / WindowHours(input);
    chain.readErrorProbability =
        ReadErrorProbability(input.assumptions.ber, input.rawGB * 1e9, size - input.parity);
    return chain;
}

std::string FormatSignificant(double value, int digits)
{
    char text[64];
    // libstdc++'s own conversion, correctly rounded, the same on every system it runs on.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, written.ptr);
}

namespace {

// Sum over groups of count * log(1 - P_g), then 1 - e^sum: the survival product as sums of log1p.
double CombinedLoss(const std::vector<std::pair<double, std::int32_t>>& perGroup)
{
    double logSurvival = 0.0;
    for (const auto& [p, count] : perGroup) {
        if (p >= 1.0)
            return 1.0;
        logSurvival += static_cast<double>(count) * Log1p(-p);
    }
    return -Expm1(logSurvival);
}

std::string FormulaFor(const GroupChain& chain, double mttr)
{
    const std::string n = std::to_string(chain.disks);
    const std::string l = FormatSignificant(chain.failureRate, 4);
    const std::string m = FormatSignificant(mttr, 4);
    const std::string h = FormatSignificant(chain.readErrorProbability, 4);
    const double nd = chain.disks;
    const double lambda = chain.failureRate;
    std::string text = "group of " + n + ": ";
    double rate = 0.0;
    if (chain.parity == 1) {
        rate = nd * lambda * ((nd - 1.0) * lambda * mttr + chain.readErrorProbability);
        text += "loss rate ~ n*lambda*[(n-1)*lambda*MTTR + h] = " + n + " * " + l + "/h * [" +
                std::to_string(chain.disks - 1) + " * " + l + "/h * " + m + " h + " + h + "]";
    } else {
        rate = nd * (nd - 1.0) * lambda * lambda * mttr *
               ((nd - 2.0) * lambda * mttr / 2.0 + chain.readErrorProbability);
        text += "loss rate ~ n*(n-1)*lambda^2*MTTR*[(n-2)*lambda*MTTR/2 + h] = " + n + " * " +
                std::to_string(chain.disks - 1) + " * (" + l + "/h)^2 * " + m + " h * [" +
                std::to_string(chain.disks - 2) + " * " + l + "/h * " + m + " h / 2 + " + h + "]";
    }
    text += " = " + FormatSignificant(rate, 4) + "/h";
    return text;
}

} // namespace

ReliabilityResult ComputeReliability(const ReliabilityInput& input)
{
    ReliabilityResult result;
    result.tolerates = input.parity;
    result.rebuildHours = RebuildHours(input);
    result.windowHours = WindowHours(input);
    result.missionYears = input.assumptions.missionYears;
    const double missionHours = input.assumptions.missionYears * kHoursPerYear;
    std::vector<std::pair<double, std::int32_t>> year, mission;
    double lossRate = 0.0;
    double readRate = 0.0;
    std::int32_t largest = 0;
    for (const GroupCount& g : input.groups) {
        if (g.groups <= 0)
            continue;
        const GroupChain chain = ChainFor(input, g.size);
        GroupReliability r;
        r.size = g.size;
        r.groups = g.groups;
        r.parity = input.parity;
        r.readErrorProbability = chain.readErrorProbability;
        r.mttdlHours = ChainMttdlHours(chain);
        r.mttdlYears = r.mttdlHours / kHoursPerYear;
        r.lossProbabilityYear = ChainLossProbability(chain, kHoursPerYear);
        r.lossProbabilityMission = ChainLossProbability(chain, missionHours);
        r.readErrorShare = ChainReadErrorShare(chain);
        year.emplace_back(r.lossProbabilityYear, g.groups);
        mission.emplace_back(r.lossProbabilityMission, g.groups);
        const double rate = static_cast<double>(g.groups) / r.mttdlHours;
        lossRate += rate;
        readRate += rate * r.readErrorShare;
        if (g.size > largest) {
            largest = g.size;
            result.readErrorProbability = r.readErrorProbability;
        }
        if (!result.formula.empty())
            result.formula += "; ";
        result.formula += FormulaFor(chain, result.windowHours);
        result.groups.push_back(r);
    }
    if (lossRate > 0.0) {
        result.mttdlYears = 1.0 / lossRate / kHoursPerYear;
        result.shareReadErrors = readRate / lossRate;
        result.shareDiskFailures = 1.0 - result.shareReadErrors;
    } else {
        result.mttdlYears = std::numeric_limits<double>::infinity();
    }
    result.lossProbabilityYear = CombinedLoss(year);
    result.lossProbabilityMission = CombinedLoss(mission);
    return result;
}

std::vector<double> LossProbabilityOverYears(const ReliabilityInput& input,
                                             const std::vector<double>& years)
{
    std::vector<GroupChain> chains;
    std::vector<std::int32_t> counts;
    for (const GroupCount& g : input.groups) {
        if (g.groups <= 0)
            continue;
        chains.push_back(ChainFor(input, g.size));
        counts.push_back(g.groups);
    }
    std::vector<double> out;
    out.reserve(years.size());
    for (const double y : years) {
        std::vector<std::pair<double, std::int32_t>> perGroup;
        for (std::size_t i = 0; i < chains.size(); ++i)
            perGroup.emplace_back(ChainLossProbability(chains[i], y * kHoursPerYear), counts[i]);
        out.push_back(CombinedLoss(perGroup));
    }
    return out;
}

} // namespace orvenly::planning
