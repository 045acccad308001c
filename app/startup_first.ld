/* The code a start runs first: the startup hook and the PLT, which LLD
   would put after all of the program's own code, go before it, next to
   the functions laid out first. */
SECTIONS
{
    .init : { KEEP(*(SORT_NONE(.init))) }
    .plt : { *(.plt) }
} INSERT BEFORE .text;
