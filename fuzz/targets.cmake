# The fuzz targets of the core: each is fuzz/<name>.cpp, and its seed corpus is
# fuzz/seeds/<name>/. The libFuzzer build (scripts/fuzz.sh) and the seed replays of the test
# build both take them from here; a test fails when a fuzz_*.cpp or a seed folder is missing from
# the list.
set(CREDORA_FUZZ_TARGETS
  fuzz_account_file
  fuzz_amount
  fuzz_branch_file
  fuzz_fast_find
  fuzz_integrity
  fuzz_loan_file
  fuzz_loan_scan
  fuzz_log
  fuzz_recovery
  fuzz_stock_file)
