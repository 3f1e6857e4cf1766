// Giving back an interface reference an instance field holds.
#pragma once

// Releases the reference in *field, if any, and empties the field.
template <class Interface>
void ReleaseField(Interface** field) {
  if (*field != nullptr) {
    (*field)->Release();
    *field = nullptr;
  }
}
