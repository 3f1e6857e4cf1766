// Waiting on the owner thread of windows without shutting out the threads that send to them.
//
// A thread that owns windows and blocks on some other thread deadlocks if that thread sends
// to one of its windows first: the send waits for the owner, the owner for the sender. Waiting
// here instead handles those sends while the condition is pending. Private to the platform
// library.
#pragma once

#include <chrono>
#include <functional>

namespace winsys {

// Blocks the calling thread until done() answers true, handling meanwhile every message other
// threads send to its windows. done() runs on the calling thread with no platform lock held,
// so it may take the caller's own locks; it is asked again after each handled message and
// after each WakeSentMessageWaiters(), and never otherwise: whoever makes it true must wake.
void WaitHandlingSentMessages(const std::function<bool()>& done);

// As WaitHandlingSentMessages, but gives up at `deadline`: answers whether done() answered true.
// done() is asked once more at the deadline, so a condition met just then still counts.
bool WaitHandlingSentMessagesUntil(const std::function<bool()>& done,
                                   std::chrono::steady_clock::time_point deadline);

// Makes every thread in WaitHandlingSentMessages ask its condition again. Call it after
// making a condition true; no wake-up is lost, even one that comes before the waiter sleeps.
void WakeSentMessageWaiters();

}  // namespace winsys
