#pragma once
#include <memory>
#include <vector>

namespace engine {

/// Swap-removes a record that knows its index, keeping the others' indices right.
template <class Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, Record& record) {
  std::unique_ptr<Record> gone = std::move(records[record.index]);
  if (record.index + 1 != records.size()) {
    records[record.index] = std::move(records.back());
    records[record.index]->index = record.index;
  }
  records.pop_back();
}

}  // namespace engine
