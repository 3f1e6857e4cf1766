#include "recording/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "recording/recording_error.h"

namespace vfwsys::recording {

FrameRecorder::FrameRecorder(Setup setup) : setup_(std::move(setup)) {
  const auto image_bytes = static_cast<std::size_t>(setup_.settings.format.ImageBytes());
  const std::size_t count = setup_.queued_frames == 0 ? 1 : setup_.queued_frames;
  buffers_.assign(count, std::vector<std::uint8_t>(image_bytes));
  for (std::size_t i = 0; i < count; ++i) free_.push_back(i);
  thread_ = std::thread([this] { Run(); });
}

FrameRecorder::~FrameRecorder() { Finish(); }

bool FrameRecorder::Offer(const std::uint8_t* frame, std::size_t bytes, std::uint32_t time_ms,
                          bool wait_for_room) {
  if (!writing()) return false;
  std::size_t buffer = 0;
  {
    std::unique_lock lock(mutex_);
    if (wait_for_room) {
      changed_.wait(lock, [this] { return !free_.empty() || finishing_ || !writing(); });
    }
    if (finishing_ || !writing()) return false;
    if (free_.empty()) {
      dropped_.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    buffer = free_.back();
    free_.pop_back();
  }
  std::vector<std::uint8_t>& copy = buffers_[buffer];
  const std::size_t used = std::min(bytes, copy.size());
  std::memcpy(copy.data(), frame, used);
  {
    const std::lock_guard lock(mutex_);
    ready_.push_back(Queued{buffer, used, time_ms});
  }
  changed_.notify_all();
  return true;
}

void FrameRecorder::Finish() {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FrameRecorder::Run() {
  for (;;) {
    Queued frame{};
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !ready_.empty() || finishing_; });
      if (ready_.empty()) break;
      frame = ready_.front();
      ready_.pop_front();
    }
    if (!failed_) WriteOne(frame);
    {
      const std::lock_guard lock(mutex_);
      free_.push_back(frame.buffer);
    }
    changed_.notify_all();
  }
  if (writer_) {
    std::string error;
    if (!writer_->Finish(&error)) RecordRecordingError(error);
    writer_.reset();
  }
  writing_.store(false, std::memory_order_release);
}

void FrameRecorder::WriteOne(const Queued& frame) {
  std::string error;
  if (!writer_) {
    writer_ = setup_.file->OpenNextTake(setup_.settings, &error);
    if (!writer_) {
      Fail(error);
      return;
    }
    first_time_ms_ = frame.time_ms;
  }
  // Frame times at the driver's rate, from the take's first frame: a frame the capture skipped
  // or the queue dropped leaves its time empty in the file.
  const double elapsed_ms = static_cast<double>(frame.time_ms - first_time_ms_);
  const auto number = static_cast<std::int64_t>(
      std::llround(elapsed_ms * setup_.settings.frames_per_second / 1000));
  switch (writer_->Write(buffers_[frame.buffer].data(), frame.bytes, number, &error)) {
    case AviWriter::WriteResult::kWritten:
      written_.fetch_add(1, std::memory_order_relaxed);
      return;
    case AviWriter::WriteResult::kNoRoom:
    case AviWriter::WriteResult::kFailed:
      Fail(error);
      return;
  }
}

void FrameRecorder::Fail(const std::string& error) {
  failed_ = true;
  const std::int64_t frames = writer_ ? writer_->frames_written() : 0;
  std::string reason = error;
  if (writer_ && frames == 0) {
    reason += "; the recording ended before its first frame, so its file was removed";
  } else if (writer_) {
    reason += "; the recording ended early, after " + std::to_string(frames) +
              (frames == 1 ? " frame" : " frames") + ", which the file keeps";
  }
  // Ended at once, so that the file is whole while the live video goes on; a take without a
  // frame would be a header alone, which no player shows: it goes. The host hears of the
  // failure once, with the ending's own failure beside it.
  if (writer_) {
    if (frames == 0) {
      writer_->Discard();
    } else if (std::string ending_error; !writer_->Finish(&ending_error)) {
      reason += "; " + ending_error;
    }
    writer_.reset();
  }
  RecordRecordingError(std::move(reason));
  // Only now does the window's status say the recording is over: whoever sees that also sees
  // the file whole and the failure told.
  writing_.store(false, std::memory_order_release);
}

}  // namespace vfwsys::recording
