#include "bench/support/sample_files.h"

#include <fstream>
#include <random>

#include "convert/text.h"
#include "store/records.h"
#include "tests/support/sample_records.h"

namespace credora::bench {
namespace {

std::string Digits(std::mt19937& random, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
  return text;
}

template <typename Record>
void Write(std::ofstream& out, const Record& record) {
  out.write(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

std::string SampleAccount(std::size_t i) {
  return "12" + PadWithZeros(std::to_string(i), 6);
}

void WriteSampleClients(const std::string& path, std::size_t count) {
  std::mt19937 random(7);
  const char* const surnames[] = {"DLAMINI", "NAIDOO", "MOKOENA", "SMITH", "VAN DER MERWE"};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < count; ++i) {
    AccountRecord client{};
    SetFieldText(client.accountNumber, SampleAccount(i));
    SetFieldText(client.idNumber, Digits(random, 13));
    SetFieldText(client.surname, surnames[i % 5]);
    SetFieldText(client.clientName, "THANDI");
    SetFieldText(client.address1, std::to_string(random() % 500) + " MAIN ROAD");
    SetFieldText(client.suburb, "SOWETO");
    SetFieldText(client.city, "JOHANNESBURG");
    SetFieldText(client.telephone, "011" + Digits(random, 7));
    SetFieldText(client.cellNumber, "08" + Digits(random, 8));
    SetFieldText(client.bank, "FIRST BANK");
    SetFieldText(client.cardNumber, Digits(random, 16));
    SetFieldText(client.kin1, "SIPHO");
    SetFieldText(client.kin1Telephone, "012" + Digits(random, 7));
    client.activeLoan = 1;
    MarkUsed(client);
    Write(out, client);
  }
}

void WriteSampleLoans(const std::string& path, std::size_t count, std::size_t clients) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < count; ++i) {
    const auto spread = static_cast<long double>(i % 97);
    const std::string account = SampleAccount(i % clients);
    const std::string invoice = std::to_string(100 + i);
    Write(out,
          test::MakeLoan({account, invoice, "20061006", "20070115", i % 2 ? "28112006" : "28102006",
                          "", 3, 1000 + spread, 30, 1300 + spread, 433.33L, 100}));
  }
}

}  // namespace credora::bench
