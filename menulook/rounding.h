// The rounded integer arithmetic the menu look computes colours and positions with.
#pragma once

namespace credora::menulook {

// a·b/c with the product exact and halves rounded away from zero; -1 when c is 0 or the result
// does not fit 32 bits. Colour channels are mixed with it.
int MulDiv(int a, int b, int c);

// n / 2 rounded to the nearest integer, halves to the even neighbour: where a picture is
// centred in a cell.
int HalfRoundedToEven(int n);

}  // namespace credora::menulook
