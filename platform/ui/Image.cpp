/*
 * Publishes the sprite and fill setters by name, through one table built on first use and shared
 * by every Image.
 */
#include "platform/ui/Image.h"

namespace engine {

const OperationTable* Image::operations() const {
  static const OperationTable table = OperationsOf<Image>()
                                          .Add("SetSprite", &Image::setSprite)
                                          .Add("SetFillAmount", &Image::setFillAmount)
                                          .Build();
  return &table;
}

}  // namespace engine
