// Reads Unix seconds, one a line, and prints TT - UTC for each: what the ERFA
// comparison (tt_minus_utc_erfa.py) checks.
#include "standardtime/StandardTime.h"

#include <cstdio>

int main()
{
    double t = 0;
    while (std::scanf("%lf", &t) == 1)
        std::printf("%.12f\n", selvane::standardtime::TtMinusUtc(t));
    return 0;
}
