#include "analysis/pixel_query_append.h"

namespace velantor {

ByteAppender::ByteAppender(CKorvaneScript* self, MoaMmCallInfo* callPtr)
    : values_(self->pMmValue), lists_(self->pMmList), list_(&callPtr->resultValue), made_() {
  for (std::int32_t n = 0; n < 256; ++n) values_->IntegerToValue(n, &made_[n]);
}

ByteAppender::~ByteAppender() {
  for (MoaMmValue& value : made_) values_->ValueRelease(&value);
}

}  // namespace velantor
