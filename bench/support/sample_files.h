// Large sample data files for the benchmarks, written the way the dialogs write them.
#pragma once

#include <cstddef>
#include <string>

namespace credora::bench {

// The account number of the i-th sample client: "12" and six digits.
std::string SampleAccount(std::size_t i);

// `count` used clients whose fields look like real ones (digits in the numbers, names,
// addresses), each with an active loan; the same clients on every run.
void WriteSampleClients(const std::string& path, std::size_t count);

// `count` active loans of 1000 or a little more at 30 %, issued 6 October 2006 and due in
// October or November 2006, spread over the first `clients` sample clients in turn.
void WriteSampleLoans(const std::string& path, std::size_t count, std::size_t clients);

}  // namespace credora::bench
