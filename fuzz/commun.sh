# Sourced by fuzz.sh and fuzz/essai.sh: the limits of each input and the
# seeds of a target.

# Time: an input should take well under a second. libFuzzer reports each input
# slower than the slowest so far from 1 s on (-report_slow_units); those are
# timed again by processor time (fuzz.sh's reprendre_lents), so that a loaded machine,
# where the fuzzers run niced beside builds and wait for a processor, gives no
# false alarm. -timeout, on the clock, only stops a hang: it ends the target's
# run, so it is set well above what waiting on a loaded machine adds (an input
# of 0.3 s took over 5 s there).
limite_lente=1
limite_dure=30
# Memory: the largest legitimate store at the formats' limits is a journal of
# 21 full years (37 650 purchases of 100 characters a year, the tranches of
# 251 shares of 150 tranches): 79 065 042 bytes (75.4 MiB); the portfolio file
# holds at most 2 006 849 (251 records of 7 050 with their quote lines of 936),
# the revenue file 16 year lines (9.4 MB at the booking's fullest year, 3 263
# records). Its reading makes one allocation of the text's size, then its
# lines (as much again); a buffer grown to that size by doubling may ask for
# twice it. Hence one allocation of at most 160 MiB (2 × 75.4, rounded up), and
# a process of at most 1.5 GiB: its own use under the sanitizers with their
# quarantine (0.3 to 0.55 GiB measured after a minute, 0.77 at most after ten,
# growing with the corpus), and three times the text (0.23 GiB).
limite_allocation=160
limite_rss=1536

# The seed folders of target $1 into the array semences: those fuzz_semences
# made under $2/semences, and the shipped files ($3: the source folder) for
# the readers of shipped files.
semences_de() {
  semences=()
  [ -d "$2/semences/$1" ] && semences+=("$2/semences/$1")
  case $1 in documentation | internet) semences+=("$3/shipped") ;; esac
  return 0
}
