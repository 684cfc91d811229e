#pragma once

#include <QCoro/QCoroTask>

namespace kav {

// The platform's in-app review prompt.
class ReviewFacility {
 public:
  virtual ~ReviewFacility() = default;
  virtual QCoro::Task<bool> isAvailable() = 0;
  virtual QCoro::Task<> requestReview() = 0;
};

// Desktop stores offer no in-app review prompt: the check always answers "unavailable".
class DesktopReviewFacility final : public ReviewFacility {
 public:
  QCoro::Task<bool> isAvailable() override { co_return false; }
  QCoro::Task<> requestReview() override { co_return; }
};

}  // namespace kav
