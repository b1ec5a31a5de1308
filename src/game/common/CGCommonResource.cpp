#include "game/common/CGCommonResource.h"

int CGCommonResource::Get(int) { return 0; }

const CGCommonResource::SEntry* CGCommonResource::GetEntry(int) { return nullptr; }

int CGCommonResource::GetItemModel(int) { return 0; }

int CGCommonResource::GetItemModelCount() { return 0; }

int CGCommonResource::Fill(EList, CGDGConfig*, CGAVConfig*) { return 0; }

int CGCommonResource::Clear() { return 0; }
