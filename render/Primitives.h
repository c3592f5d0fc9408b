#pragma once
// How many primitives of a type the filled vertices (or indices) can make, at most n: a graphic
// never draws past the data its owner filled in.
// The type itself when it is one of 2 to 6, else a point list (1).
int knownPrimitiveType(int type);
int drawablePrimitives(int type, int n, int filled);
// The list capacity n primitives of a type need; types other than 2 to 6 count as point lists.
int listCapacity(int type, int n);
