// Appending runs of integers to a result list, with the interfaces and the list looked up once
// per run instead of once per integer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "moa/moa_values.h"
#include "shell/script_instance.h"

namespace velantor {

// Makes each integer with its own host call, then appends it.
class IntegerAppender {
 public:
  IntegerAppender(CKorvaneScript* self, MoaMmCallInfo* callPtr)
      : values_(self->pMmValue), lists_(self->pMmList), list_(&callPtr->resultValue) {}

  void Append(const std::int32_t* numbers, std::size_t count) const {
    IMoaMmValue* const values = values_;
    IMoaMmList* const lists = lists_;
    MoaMmValue* const list = list_;
    MoaMmValue number{};
    for (std::size_t i = 0; i < count; ++i) {
      values->IntegerToValue(numbers[i], &number);
      lists->AppendValueToList(list, &number);
      values->ValueRelease(&number);
    }
  }

 private:
  IMoaMmValue* values_;
  IMoaMmList* lists_;
  MoaMmValue* list_;
};

// For runs of numbers in 0 ... 255 (color channels, gray levels): the 256 values are made
// once, and each number is appended as the value made for it. The list takes a reference of
// its own at every append, so one value may be appended any number of times; a frame's colors
// then cost one host call per integer instead of two.
class ByteAppender {
 public:
  ByteAppender(CKorvaneScript* self, MoaMmCallInfo* callPtr);
  ~ByteAppender();
  ByteAppender(const ByteAppender&) = delete;
  ByteAppender& operator=(const ByteAppender&) = delete;

  // Each number must lie in 0 ... 255; only its low 8 bits are looked at.
  void Append(const std::int32_t* numbers, std::size_t count) const {
    IMoaMmList* const lists = lists_;
    MoaMmValue* const list = list_;
    std::size_t i = 0;
    // Four appends per turn of the loop: one taken branch fewer per integer matters when each
    // append is a call.
    for (; i + 4 <= count; i += 4) {
      lists->AppendValueToList(list, &made_[static_cast<std::uint8_t>(numbers[i])]);
      lists->AppendValueToList(list, &made_[static_cast<std::uint8_t>(numbers[i + 1])]);
      lists->AppendValueToList(list, &made_[static_cast<std::uint8_t>(numbers[i + 2])]);
      lists->AppendValueToList(list, &made_[static_cast<std::uint8_t>(numbers[i + 3])]);
    }
    for (; i < count; ++i) {
      lists->AppendValueToList(list, &made_[static_cast<std::uint8_t>(numbers[i])]);
    }
  }

 private:
  IMoaMmValue* values_;
  IMoaMmList* lists_;
  MoaMmValue* list_;
  MoaMmValue made_[256];
};

}  // namespace velantor
