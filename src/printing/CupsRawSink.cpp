#include "printing/CupsRawSink.h"

#include "printing/CupsQueue.h"

#include <thread>

namespace vintrel {

bool SendWithRoom(const std::function<RawJobResult()>& make, const QueueWaitNotice& notice,
                  const QueueWaitLimits& limits, std::string& error, bool* serverGone) {
    using Clock = std::chrono::steady_clock;
    // A refusal while the server holds no job (a quota, a user the queue does not allow) is
    // not one that waiting lets pass: asked again once, in case jobs ended meanwhile.
    int refusedWithNoJobs = 0;
    for (;;) {
        RawJobResult result = make();
        if (result.Ok) {
            return true;
        }
        if (!result.NoRoom) {
            error = result.Reason;
            return false;
        }
        // Wait until half of the jobs the server held at the refusal have gone, so that a
        // full queue is not asked again after every single job it finishes.
        int64_t target = -1;
        int64_t fewest = INT64_MAX;
        Clock::time_point lastDrop = Clock::now();
        for (;;) {
            std::this_thread::sleep_for(limits.Poll);
            std::string why;
            int64_t jobs = ActiveJobCount(why);
            if (jobs < 0) {
                error = result.Reason + "; then the print server stopped answering (" + why + ")";
                if (serverGone) {
                    *serverGone = true;
                }
                return false;
            }
            if (target < 0) {
                target = jobs / 2;
                if (jobs > 0) {
                    refusedWithNoJobs = 0;
                } else if (++refusedWithNoJobs >= 2) {
                    error = result.Reason + "; the print server refuses it with no job waiting";
                    return false;
                }
            }
            if (jobs < fewest) {
                fewest = jobs;
                lastDrop = Clock::now();
            }
            if (notice && !notice(jobs)) {
                error = result.Reason + "; stopped while waiting for the queue to drain";
                return false;
            }
            if (jobs <= target) {
                break;
            }
            if (Clock::now() - lastDrop > limits.Stall) {
                auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limits.Stall);
                error = result.Reason + "; the queue did not drain for " +
                        std::to_string(seconds.count()) + " s (" + std::to_string(jobs) +
                        " jobs waiting)";
                return false;
            }
        }
    }
}

bool CupsRawSink::DoSend(const std::string& bytes, std::string& error) {
    RawJobResult last;
    const bool ok = SendWithRoom(
        [&] {
            last = SendRawJob(queue_, bytes);
            return last;
        },
        notice_, limits_, error, &serverGone_);
    serverGone_ = serverGone_ || last.ServerGone;
    if (ok) {
        unconfirmed_.push_back({SentCount() + 1, last.JobId});
    }
    if (std::chrono::steady_clock::now() - lastConfirm_ >= std::chrono::seconds(1)) {
        ConfirmCompleted();
    }
    return ok;
}

void CupsRawSink::ConfirmCompleted() {
    // A few questions a second at most: the server is busy printing the jobs asked about.
    constexpr int kMostAsked = 20;
    lastConfirm_ = std::chrono::steady_clock::now();
    for (int asked = 0; asked < kMostAsked && !unconfirmed_.empty();) {
        // An empty stream went as no job: nothing to print, nothing to lose.
        if (const int id = unconfirmed_.front().Id; id > 0) {
            ++asked;
            if (AskJob(queue_, id).state != JobState::State::Completed) {
                return;
            }
        }
        confirmed_ = unconfirmed_.front().Label;
        unconfirmed_.pop_front();
    }
}

CupsOneJobSink::CupsOneJobSink(std::string queue, std::string title, QueueWaitNotice notice,
                               QueueWaitLimits limits)
    : queue_(queue),
      job_(std::make_unique<RawJobStream>(std::move(queue), std::move(title))),
      notice_(std::move(notice)),
      limits_(limits) {}

CupsOneJobSink::~CupsOneJobSink() = default;

bool CupsOneJobSink::DoSend(const std::string& bytes, std::string& error) {
    if (broken_) {
        error = "Printer \"" + queue_ + "\": the job was cancelled";
        return false;
    }
    if (bytes.empty()) {
        return true;
    }
    if (!job_->Started() && !SendWithRoom([&] { return job_->Begin(); }, notice_, limits_, error)) {
        broken_ = true;
        return false;
    }
    RawJobResult result = job_->Write(bytes);
    if (!result.Ok) {
        broken_ = true;
        error = result.Reason;
    }
    return result.Ok;
}

void CupsOneJobSink::DoStop() {
    stopped_ = job_->Started();
    job_.reset();  // cancels a job that was begun
}

bool CupsOneJobSink::DoFinish(std::string& error) {
    if (stopped_) {
        error = "Printer \"" + queue_ + "\": stopped; the job was cancelled";
        return false;
    }
    if (!job_) {
        return true;  // stopped before anything was sent
    }
    if (broken_) {
        // The job was cancelled whole: what was written before the failure is lost too.
        error = "Printer \"" + queue_ + "\": the job was cancelled";
        return false;
    }
    if (!job_->Started()) {
        return true;  // nothing to print
    }
    RawJobResult result = job_->End();
    if (!result.Ok) {
        error = result.Reason;
    }
    return result.Ok;
}

}  // namespace vintrel
