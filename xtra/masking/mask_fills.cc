// maskSetMaskFill and maskSetForegroundFill: the same operation on the two layers' settings.
// A list shorter than its form, or elements that do not convert, leave the missing color
// components and member number at 0; an element 1 that does not convert leaves the type.
#include "capture/frame_store.h"
#include "masking/fill_image.h"
#include "masking/fill_settings.h"
#include "shell/global_bytes.h"
#include "shell/lingo_values.h"
#include "shell/script_interface.h"

namespace {

using namespace velantor;

// Element k of the fill list as an integer; false, leaving *out, when there is no such
// element or it does not convert.
bool ElementToInteger(CKorvaneScript* self, MoaMmCallInfo* callPtr, MoaLong k, MoaLong* out) {
  if (ArgListElement(self, callPtr, 1, k) != kMoaErr_NoErr) return false;
  MoaLong value = 0;
  if (self->pMmValue->ValueToInteger(&elementScratch, &value) != kMoaErr_NoErr) return false;
  *out = value;
  return true;
}

// Takes the picture of member `number` as the layer's image, converted to the frame layout.
// Without a picture, or with one that cannot be read, the layer has no image.
void TakeImage(CKorvaneScript_IMoaMmXScript* script, MoaMmCallInfo* callPtr, MoaLong number,
               const FrameView& layout, FillSetting& layer) {
  layer.image = nullptr;
  const auto* picture = static_cast<const std::uint8_t*>(script->MemberToDIB(callPtr, number));
  if (picture == nullptr) return;
  if (layer.image_memory == nullptr)
    layer.image_memory.reset(AllocateGlobalBytes(FillImageBytes()));
  // Without memory for the converted copy the layer has no image, and the host's block is
  // freed all the same.
  if (layer.image_memory != nullptr && ConvertFillImage(picture, layout, layer.image_memory.get()))
    layer.image = layer.image_memory.get();
  // The fill keeps only its converted copy; the host's locked block is the fill's to free.
  FreeGlobalBytes(const_cast<std::uint8_t*>(picture));
}

// `layout` is the store's frame layout, which an image fill is converted to.
void SetFill(CKorvaneScript_IMoaMmXScript* script, CKorvaneScript* self, MoaMmCallInfo* callPtr,
             const FrameView& layout, FillSetting& layer) {
  MoaLong type = layer.type;
  if (ElementToInteger(self, callPtr, 1, &type)) layer.type = type;
  if (layer.type == kFillColor) {
    MoaLong rgb[3] = {0, 0, 0};
    for (MoaLong k = 0; k < 3; ++k) ElementToInteger(self, callPtr, k + 2, &rgb[k]);
    // Only the low 8 bits are kept: 256 is 0, -1 is 255.
    layer.r = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rgb[0]) & 0xFF);
    layer.g = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rgb[1]) & 0xFF);
    layer.b = static_cast<std::uint8_t>(static_cast<std::uint32_t>(rgb[2]) & 0xFF);
  } else if (layer.type == kFillImage) {
    MoaLong number = 0;
    ElementToInteger(self, callPtr, 2, &number);
    TakeImage(script, callPtr, number, layout, layer);
  }
}

}  // namespace

MoaError CKorvaneScript_IMoaMmXScript::maskSetMaskFill(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  SetFill(this, pObj, callPtr, store.Layout(), store.mask_fill);
  return kMoaErr_NoErr;
}

MoaError CKorvaneScript_IMoaMmXScript::maskSetForegroundFill(MoaMmCallInfo* callPtr) {
  FrameStore& store = LibraryFrameStore();
  SetFill(this, pObj, callPtr, store.Layout(), store.foreground_fill);
  return kMoaErr_NoErr;
}
