/*
 * The FreeType modules of Skirmish's web build (installed as freetype/config/ftmodule.h by
 * scripts/web/build-deps): TrueType fonts only, with the smooth and monochrome renderers that
 * SDL_ttf's blended and solid modes use.
 */

FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )

/* EOF */
