/*
 * Logs that DARRAY_SEARCHINDEX could not append a new element.
 */
#include "foundation/DArray.h"

#include "foundation/CGLogFile.h"

void WriteSearchIndexFailure() {
  WriteErrorLog("DArray_Macro::DARRAY_SEARCHINDEX : 配列に新規要素を追加できませんでした。\n");
}
